// TolamColor's table: nine rows (a tone curve, two level rows, the colour-balance rows of red,
// green and blue, a brightness-contrast row; rows 7 and 8 stay zero and are never read).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XTOLAMCOLOR_TABLE_ROWS 9
XRESULT XTolamColor_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
