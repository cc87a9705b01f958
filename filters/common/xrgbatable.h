// Table textures of R, G, B, A bytes that a renderer rebuilds when its settings change
// (Kaleidoscope's coordinate table, Mosaic's region table). GL thread only.
#pragma once

#include "gltoolkit/xgltexture.h"
#include "platform/xtypes.h"

// Fills lWidth x lHeight x 4 bytes (row pitch 4 x width, row 0 first, handed zeroed); 0 or a
// result code.
typedef XRESULT (*PFN_XFillRgbaTable)(const void* pContext, uint8_t* pBytes, long lWidth, long lHeight);

// Makes the table: 2 for a side below 1 or beyond the largest texture side (nothing is
// allocated then), 4 without memory, the fill function's code, or the upload's. A texture that
// already has a name keeps it (its image is replaced); otherwise a name is made, with nearest
// filtering and clamped edges. A failing upload leaves the texture without a name; the other
// failures leave it as it was.
XRESULT XRgbaTable_Make(CXGLTexture* pTexture, long lWidth, long lHeight, PFN_XFillRgbaTable pfnFill,
                        const void* pContext);
