// VintageB's table: three rows (red, green, blue), each a level row followed by a colour balance.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XVINTAGEB_TABLE_ROWS 3
// The level row and the three colour-balance rows are kept in the work buffer.
#define XVINTAGEB_WORK_BYTES 1792
XRESULT XVintageB_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
