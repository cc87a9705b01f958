// The constant block of the two-pass Gaussian blurs: texel steps of the blur framebuffer and the
// six tap weights. GaussianBlur and GaussianBlur2 put the first four weights in different
// parameter groups (their fragment texts read them from there).
#pragma once

#include "filters/spatial/xgaussianblur_recipe.h"
#include "gltoolkit/xglutility.h"
#include "platform/xplatform.h"

// Clears *pBlock and fills it from bp; pFour (four floats) receives weights 0-3 and pTwo (two
// floats) weights 4 and 5, both pointing into *pBlock.
inline void XGaussianBlur_FillBlock(const _tag_XGaussianBlurParam& bp, _tag_XEffect_DefaultConstant* pBlock,
                                    float* pFour, float* pTwo) {
    XMemSet(pBlock, 0, sizeof(*pBlock));
    pBlock->fEffectParam[0] = 1.0f / (float)bp.lBlurWidth;
    pBlock->fEffectParam[1] = 1.0f / (float)bp.lBlurHeight;
    for (int k = 0; k < 4; k++) pFour[k] = bp.fWeight[k];
    pTwo[0] = bp.fWeight[4];
    pTwo[1] = bp.fWeight[5];
}
