// Cartoon's constant block.
#include "filters/spatial/xcartoon_recipe.h"

// Turns the frame size and the cartoon settings into shader uniforms; a null pOut is ignored and
// the block's other fields keep their values.
void XCartoon_FillConstants(long lWidth, long lHeight, long lRadius, long lThreshold,
                            _tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return;
    const long d = 2 * lRadius + 1;
    pOut->fEffectParam[0] = (float)(d * d);
    pOut->fEffectParam[1] = (float)lThreshold / 255.0f;
    pOut->fEffectParam[2] = (float)lRadius;
    // Half the radius rounded up: 5 gives 6 >> 1 = 3, 4 gives 5 >> 1 = 2.
    pOut->fEffectParam[3] = (float)((lRadius + 1) >> 1);
    pOut->fImgSize[0] = (float)lWidth;
    pOut->fImgSize[1] = (float)lHeight;
}
