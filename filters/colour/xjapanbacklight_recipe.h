// JapanBackLight's constant block: the overlay map of an orientation and the image size the
// overlay vertex text fits the overlay to.
//
// Orientation o turns the overlay coordinate new_pose = (a0 u + a2 v + b0, a1 u + a3 v + b1)
// with a = u_assistEffParam2, b = u_assistEffParam3:
//   0: (u, v)            image size (w, h)
//   1: (v, 1 - u)        image size (h, w)
//   2: (1 - u, 1 - v)    image size (w, h)
//   3: (1 - v, u)        image size (h, w)
//   any other: (0, 0)    image size (w, h)
// u_effectParam.x is 1 (the tone curve at full strength); everything else is zero.
#pragma once

#include "gltoolkit/xglutility.h"
#include "platform/xtypes.h"

void XJapanBackLight_FillConstants(long lWidth, long lHeight, long lOrientation, _tag_XEffect_DefaultConstant* pK);
