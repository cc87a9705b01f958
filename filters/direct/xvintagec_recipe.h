// VintageC's table: five rows (an input level, the red, green and blue colour balance, and a
// tone curve).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XVINTAGEC_TABLE_ROWS 5
// The colour balance's work area: nine arrays of 256 integers.
#define XVINTAGEC_WORK_BYTES (9 * 256 * 4)
XRESULT XVintageC_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
