// RedGelb's table: one row, the tone curve after the red-to-yellow overlay.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XREDGELB_TABLE_ROWS 1
// The natural cubic spline row of the shared curve builder (same arithmetic): 0; 4 for fewer
// than two points; -1 for decreasing xs, a null pointer or no memory.
long XRedGelb_MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs, int lCount,
                                unsigned char* pTable);
// The curve through (0, 0), (73, 66), (197, 198), (255, 255).
XRESULT XRedGelb_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
