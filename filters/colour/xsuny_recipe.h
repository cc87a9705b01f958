// Suny's table: 771 rows. Rows 0 to 2 are the red, green and blue tone rows (piecewise cubic
// base curves in 20-bit fixed point, blended with the identity, a midtone lift and a pair of
// gamma steps each). Rows 3 to 770 are indexed by the pixel's grey level k: the red group
// (rows 3 + k), the green group (259 + k) and the blue group (515 + k) blend every channel value
// with that level's layer colour, which rises from (174, 88, 63) at k = 0 to (212, 232, 228) at
// k = 128 and stays there.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XSUNY_TABLE_ROWS 771
#define XSUNY_GREY_ROW0 3  // first row of the red group; green and blue follow 256 rows apart

// The base curves before the blend (R1, G1, B1) for i = 0..255, channel 0, 1 or 2.
long XSuny_BaseCurve(long lChannel, long i);
// The layer colour of grey level k (0..255), channel 0, 1 or 2.
long XSuny_LayerColour(long lChannel, long k);
XRESULT XSuny_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
