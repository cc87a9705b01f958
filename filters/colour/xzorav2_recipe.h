// Zorav2's table: nine rows (brightness-contrast, a tone curve for red, a second
// brightness-contrast row, the colour-balance rows of red, green and blue; rows 6 to 8 stay
// zero and are never read).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XZORAV2_TABLE_ROWS 9
XRESULT XZorav2_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
