// The blur parameters of the Gaussian blurs.
#include "filters/spatial/xgaussianblur_recipe.h"

#include <math.h>

XRESULT XGaussianBlur_CalcParam(long lRadius, long lWidth, long lHeight, _tag_XGaussianBlurParam* pOut) {
    if (pOut == nullptr || lRadius < 1 || lWidth < 1 || lHeight < 1) return XERR_INVALID_PARAM;
    // 20 r^2 in unsigned arithmetic: an absurd radius wraps instead of overflowing.
    unsigned long r2 = 20UL * (unsigned long)lRadius * (unsigned long)lRadius;
    float v = (float)r2 * 96000.0f / (float)(lWidth * lHeight);
    double p = pow((double)v, 0.33333298563957214);
    long n = p < 1.0 ? 0 : (p > 100.0 ? 100 : (long)p);
    long k;
    if (n < 1) {
        n = 1;
        k = 8;
    } else {
        if (n > XGAUSSIANBLUR_MAX_LEVEL) n = XGAUSSIANBLUR_MAX_LEVEL;
        k = 2 * (n * (n + 2) + 1);
    }
    pOut->lLevel = n;
    pOut->lDivisor = k;
    // A radius far beyond the picture would leave no pixel at all: one pixel at least.
    pOut->lBlurWidth = n * lWidth / lRadius;
    pOut->lBlurHeight = n * lHeight / lRadius;
    if (pOut->lBlurWidth < 1) pOut->lBlurWidth = 1;
    if (pOut->lBlurHeight < 1) pOut->lBlurHeight = 1;
    for (long i = 0; i < XGAUSSIANBLUR_TAPS; i++)
        pOut->fWeight[i] = i <= n ? (float)(n + 1 - i) / (float)k : 0.0f;
    return XERR_NONE;
}

float XGaussianBlur3_Step(unsigned long r) { return 0.5f + (float)r * 3.5f / 100.0f; }

float XGaussianBlur3_PassStep(float s, long lPass, long lWidth, long lHeight) {
    if (lPass == 0) return lWidth < 1 ? 0.0f : (float)((double)s * (2.0 / (double)lWidth));
    return lHeight < 1 ? 0.0f : (float)((double)s * (4.0 / (double)lHeight));
}
