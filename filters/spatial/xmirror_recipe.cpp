// Mirror's constant block.
#include "filters/spatial/xmirror_recipe.h"

#include <math.h>

#include "filters/common/xprogramtablerender.h"

// Works out the mirror axis and the reflection sum as fractions of the mirrored side.
void XMirror_FillConstants(long lWidth, long lHeight, int nAngle, int nMode, _tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return;
    const double c = cos((double)nAngle * 3.1415927 / 180.0);
    // With this rounded pi, the cosine at 90 degrees comes out near -2.3e-8, so a test for exactly
    // 0 would miss it.
    const bool bVertical = fabs(c) <= 0.000001;
    const float s = (float)(bVertical ? lHeight : lWidth);
    pOut->fEffectParam[0] = XProgramTable_Ratio(s * 0.5f + 0.0f, s, 0.5f);
    pOut->fEffectParam[1] = XProgramTable_Ratio(s + 0.0f, s, 1.0f);
    pOut->fEffectParam[2] = bVertical ? 1.0f : 0.0f;
    pOut->fEffectParam[3] = (float)nMode;
    pOut->fImgSize[0] = (float)lWidth;
    pOut->fImgSize[1] = (float)lHeight;
}
