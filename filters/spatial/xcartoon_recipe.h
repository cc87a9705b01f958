// Cartoon's constant block: a pure function of the frame size, the radius and the threshold.
#pragma once

#include "gltoolkit/xglutility.h"

// The radius and threshold used for every frame.
#define XCARTOON_RADIUS 5
#define XCARTOON_THRESHOLD 11

// u_effectParam = ((2r + 1)^2, t / 255, r, (r + 1) >> 1); u_imgSize = (width, height). The
// shaders read .y (the threshold) and .w (the neighbour offset in texels).
void XCartoon_FillConstants(long lWidth, long lHeight, long lRadius, long lThreshold,
                            _tag_XEffect_DefaultConstant* pOut);
