// FreshNew's table: six rows (row 0 a tone curve for all channels, rows 1 to 3 the red, green
// and blue curves after the white-point stretch, rows 4 and 5 the final lift).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XFRESHNEW_TABLE_ROWS 6
XRESULT XFreshNew_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
