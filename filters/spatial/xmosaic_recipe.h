// Mosaic's settings record, block size and constant block: pure functions.
#pragma once

#include "gltoolkit/xglutility.h"

typedef struct XEFFECT_MOSAIC_PARAM {
    long lBlockSize;  // as asked; rounded up to a power of two when used
    long lWidth;      // the frame's size
    long lHeight;
} XEFFECT_MOSAIC_PARAM;

// The block size when the output description asks for 0.
#define XMOSAIC_DEFAULT_BLOCK 8

// The block size rounded up to a power of two: below 2 gives 1, above 128 gives 256.
long XMosaic_BlockSize(long lAsked);
// 1 when the two records differ in any field.
long XMosaic_ParamDiffers(const XEFFECT_MOSAIC_PARAM* a, const XEFFECT_MOSAIC_PARAM* b);
// u_effectParam = (w / b, h / b, b / w, b / h); u_assistEffParam2 = (0 / w, 0 / h, 0, 0) (the
// offset of the pixelated region); u_assistEffParam3 = 0; u_imgSize = (w, h). A side of 0 gives
// 0 for the quotients by it.
void XMosaic_FillConstants(const XEFFECT_MOSAIC_PARAM* p, _tag_XEffect_DefaultConstant* pOut);
