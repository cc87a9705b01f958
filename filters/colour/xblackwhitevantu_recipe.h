// BlackWhiteVantu's table: three equal rows, a seven-point tone curve looked up through a level
// row that darkens the top.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XBLACKWHITEVANTU_TABLE_ROWS 3
// Work: the curve row, then the level row.
#define XBLACKWHITEVANTU_WORK_BYTES 512
XRESULT XBlackWhiteVantu_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
