// BlackWhite2's table: two rows (brightness-contrast, then a level row with a gamma lift).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XBLACKWHITE2_TABLE_ROWS 2
XRESULT XBlackWhite2_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
