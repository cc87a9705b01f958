// ReverseLomo's tint rate: the constant R of its radial tint for a source picture of w x h.
#pragma once

#include "platform/xtypes.h"

XEXTERN_C_BEGIN

// R = 256 / ((w + h) / 5.3)^2: w + h summed in single precision, the division, the square and
// the quotient in double, stored as a float. The tint is complete at the distance
// sqrt(512 / R) = sqrt(2) * (w + h) / 5.3 from the centre. Without a size (w + h not above 0,
// before the first frame) R is 0: no tint.
float XReverseLomo_TintRate(float w, float h);

XEXTERN_C_END
