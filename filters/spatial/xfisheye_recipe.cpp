// Fisheye's constant block.
#include "filters/spatial/xfisheye_recipe.h"

#include "filters/common/xprogramtablerender.h"

// Derives the fisheye uniforms from the aspect ratio and the capped strength, ignoring a null
// pOut.
void XFisheye_FillConstants(long lWidth, long lHeight, int nStrength, _tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return;
    const float a = XProgramTable_Ratio((float)lWidth, (float)lHeight, 1.0f);
    const int s = nStrength < XFISHEYE_MAX_STRENGTH ? nStrength : XFISHEYE_MAX_STRENGTH;
    pOut->fEffectParam[0] = (float)((double)s / 100.0);
    pOut->fEffectParam[1] = a * 0.5f;
    // Scales squared distances so that a corner gives 1: (a * a / 4 + 1 / 4) * 4 / (a * a + 1) =
    // 1.
    pOut->fEffectParam[2] = (float)(4.0 / ((double)a * (double)a + 1.0));
    pOut->fEffectParam[3] = 0.0f;
    pOut->fAssistEffParam2[0] = a;
    pOut->fAssistEffParam2[1] = 1.0f;
    pOut->fAssistEffParam2[2] = 0.0f;
    pOut->fAssistEffParam2[3] = 0.0f;
}
