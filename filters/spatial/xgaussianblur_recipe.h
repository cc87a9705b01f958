// The blur parameters of the Gaussian blurs: pure arithmetic, no GL.
//
// GaussianBlur and GaussianBlur2 blur in a framebuffer n / r of the source size with 2n + 1 taps
// per direction (two sums: the straight and the diagonal neighbours), where the level n (1..5)
// grows with the radius r relative to the picture area:
//   v = float(20 r^2) * 96000 / float(w h)             single precision
//   n = trunc(pow(v, 0.33333298563957214))            double precision (the float of 0.333333)
//   n < 1: n = 1, K = 8; otherwise n = min(n, 5), K = 2 (n + 1)^2
//   blur framebuffer (n w / r) x (n h / r), integer divisions, each side at least 1
//   tap weight w_k = (n + 1 - k) / K for k = 0..n, 0 beyond n
// The texts sum the centre twice with w0 and 2n neighbour pairs, so the weights add up to 1.
//
// GaussianBlur3 steps its 9 taps by s = 0.5 + r * 3.5 / 100 (single precision) texture units
// scaled by 2 / w (first pass) or 4 / h (second pass).
#pragma once

#include "platform/xtypes.h"

#define XGAUSSIANBLUR_MAX_LEVEL 5
#define XGAUSSIANBLUR_TAPS 6  // w0..w5

typedef struct _tag_XGaussianBlurParam {
    long lLevel;                        // n
    long lDivisor;                      // K
    long lBlurWidth;                    // blur framebuffer size
    long lBlurHeight;
    float fWeight[XGAUSSIANBLUR_TAPS];  // w0..w5
} _tag_XGaussianBlurParam;

// 2 for a null record, a radius below 1 or a side below 1 (the record is left as it was), else 0.
XRESULT XGaussianBlur_CalcParam(long lRadius, long lWidth, long lHeight, _tag_XGaussianBlurParam* pOut);

// GaussianBlur3's step factor s for the setting r (an unsigned value).
float XGaussianBlur3_Step(unsigned long r);
// GaussianBlur3's step for one pass in texture units: pass 0 s * (2 / w), any other pass
// s * (4 / h), the quotient in double, stored as float. 0 for a side below 1.
float XGaussianBlur3_PassStep(float s, long lPass, long lWidth, long lHeight);
