// W03's table: five rows (brightness-contrast, a level row for blue, and red, green and blue
// curves through a master curve).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XW03_TABLE_ROWS 5
// Work: the master curve M and the curves CR, CG, CB, 256 bytes each.
#define XW03_WORK_BYTES 1024
XRESULT XW03_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
