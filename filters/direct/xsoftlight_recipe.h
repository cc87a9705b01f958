// SoftLight's table: one row, the tone curve every channel goes through first (the same curve
// as ChalkBoard's).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XSOFTLIGHT_TABLE_ROWS 1
// The natural cubic spline through (0, 0), (68, 48), (124, 118), (175, 199), (255, 255).
XRESULT XSoftLight_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
