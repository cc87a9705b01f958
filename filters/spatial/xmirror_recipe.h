// Mirror's constant block: a pure function of the frame size, the angle and the mode.
#pragma once

#include "gltoolkit/xglutility.h"

// u_effectParam = (m, e, z, mode): z = 1 (vertical mirror, axis across the height) when
// |cos(angle)| <= 0.000001, else 0 (horizontal mirror, axis across the width); m and e are the
// axis and the reflection sum, (s * 0.5 + 0) / s and (s + 0) / s with s the mirrored side
// (0.5 and 1 for a side of 0). u_imgSize = (width, height).
void XMirror_FillConstants(long lWidth, long lHeight, int nAngle, int nMode, _tag_XEffect_DefaultConstant* pOut);
