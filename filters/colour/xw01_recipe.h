// W01's table: six rows (red, green and blue curves through a master curve; the colour-balance
// rows of red, green and blue).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XW01_TABLE_ROWS 6
// Work: the curves CR, CG, CB and the master curve M, 256 bytes each.
#define XW01_WORK_BYTES 1024
XRESULT XW01_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
