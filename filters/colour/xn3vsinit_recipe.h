// N3VsInit's table: five rows (red, green, blue as N3vscocam's without its brightness row and
// with a curve of its own; a shared row for every channel after the hue-range step; a fifth row
// that stays zero and is never read).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XN3VSINIT_TABLE_ROWS 5
#define XN3VSINIT_WORK_BYTES 3584   // eight curves, five levels, the brightness row
XRESULT XN3VsInit_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
