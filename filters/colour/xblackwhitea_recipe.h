// BlackWhiteA's table: five rows (a natural cubic spline through four points, a gamma row with
// clipped ends, and three identity rows).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XBLACKWHITEA_TABLE_ROWS 5
XRESULT XBlackWhiteA_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
