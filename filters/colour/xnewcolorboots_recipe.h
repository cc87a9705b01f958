// NewColorBoots's table: five rows (brightness; red, green and blue colour balance; a fifth row
// that stays zero and is never read).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XNEWCOLORBOOTS_TABLE_ROWS 5
#define XNEWCOLORBOOTS_WORK_BYTES 0
XRESULT XNewColorBoots_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
