// Lomo's table: three identical rows of a linear contrast with slope 1434/1024.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XLOMO_TABLE_ROWS 3
#define XLOMO_WORK_BYTES 0
XRESULT XLomo_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
// One row of it (256 bytes); Lomo3 takes the same rows in its mode 1.
void XLomo_BuildContrastRow(uint8_t* pRow);
