// Izakaya's table: five rows (row 0 brightness and contrast, row 1 a dimming ramp, rows 2 to 4
// the red, green and blue levels).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XIZAKAYA_TABLE_ROWS 5
// The two level tables of row 2 are kept in the work buffer (5120 and 9216 bytes).
#define XIZAKAYA_WORK_BYTES (5120 + 9216)
XRESULT XIzakaya_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
