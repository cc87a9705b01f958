// Vintage's table: three rows in 20-bit fixed point, piecewise cubic for red and green, a
// straight line for blue.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XVINTAGE_TABLE_ROWS 3
// Work: the clip table (768 bytes) the computed values are clamped through.
#define XVINTAGE_WORK_BYTES 768
XRESULT XVintage_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
