// LomoMagicSoft's table: three rows (red, green, blue), each entry the end of a fixed-point chain
// of curves, screen-like steps, a natural spline, gamma steps and output curves.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XLOMOMAGICSOFT_TABLE_ROWS 3
#define XLOMOMAGICSOFT_WORK_BYTES 0
XRESULT XLomoMagicSoft_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// The natural-spline step of the chain: the spline through (0, 0), (k, 128), (k + 1, 129),
// (255, 255) at x (0..255), clamped to 0..255; k is 115. Tests read it.
long XLomoMagicSoft_Spline(long x);
long XLomoMagicSoft_SplineKnot();
