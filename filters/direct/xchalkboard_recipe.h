// ChalkBoard's table: one row, the tone curve the grey picture goes through.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XCHALKBOARD_TABLE_ROWS 1
// The natural cubic spline through (0, 0), (68, 48), (124, 118), (175, 199), (255, 255).
XRESULT XChalkBoard_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
