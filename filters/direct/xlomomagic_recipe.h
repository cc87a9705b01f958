// Lomomagic's table: three rows of fixed-point curves (red, green, blue), each followed by a
// shared last curve.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XLOMOMAGIC_TABLE_ROWS 3
// The clip table (768 bytes) is kept in the work buffer.
#define XLOMOMAGIC_WORK_BYTES 768
XRESULT XLomomagic_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
