// BlackWhite's table: one row, a quartic tone curve for the grey value.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XBLACKWHITE_TABLE_ROWS 1
XRESULT XBlackWhite_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
