// TIce's table: two rows (the tone curve of every channel, and the red stretch before it).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XTICE_TABLE_ROWS 2
// Row 0: the natural cubic spline through (0, 0), (76, 74), (129, 139), (199, 221), (255, 255);
// row 1: the straight line through (0, 0) and (241, 255), 255 from 241 on.
XRESULT XTIce_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
