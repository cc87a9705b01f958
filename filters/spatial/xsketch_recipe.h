// Sketch's constant block and its dodge table: pure functions.
#pragma once

#include "filters/common/xtablerecipe.h"
#include "gltoolkit/xglutility.h"

// The neighbour offset used for every frame, in texels.
#define XSKETCH_RADIUS 5
// The dodge table: 256 rows (the blurred grey) of 256 entries (the grey).
#define XSKETCH_TABLE_ROWS 256

// u_effectParam = (r / w, r / h, (r div 2) / w, (r div 2) / h); u_imgSize = (w, h). A side of
// 0 gives offsets of 0.
void XSketch_FillConstants(long lWidth, long lHeight, int nRadius, _tag_XEffect_DefaultConstant* pOut);

// Row d, entry c: 255 for c = 0; else min(255, trunc((c / D) * 255)) in single precision with
// D = d, or 255 for d = 0. pWork is not used.
XRESULT XSketch_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
