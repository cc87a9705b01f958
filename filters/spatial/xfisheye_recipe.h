// Fisheye's constant block: a pure function of the frame size and the strength.
#pragma once

#include "gltoolkit/xglutility.h"

// The strength used for every frame.
#define XFISHEYE_STRENGTH 100
// Strengths above this act as it (exponent 1.5).
#define XFISHEYE_MAX_STRENGTH 150

// u_effectParam = (min(strength, 150) / 100, a / 2, 4 / (a * a + 1), 0) with a = width / height
// in single precision (the first and third worked in double); u_assistEffParam2 = (a, 1, 0, 0).
// A frame without height takes a = 1. The rest of the block is left as it is.
void XFisheye_FillConstants(long lWidth, long lHeight, int nStrength, _tag_XEffect_DefaultConstant* pOut);
