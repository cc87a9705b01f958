// JapanBackLight's constant block.
#include "filters/colour/xjapanbacklight_recipe.h"

#include <string.h>

namespace {
struct BackLightMap {
    float a[4];
    float b[2];
    bool swapSize;
};
// Each a is a 2 x 2 matrix stored by columns. Entry 1 sends (0.25, 0.5) to (0.5, 1 - 0.25) = (0.5,
// 0.75).
const BackLightMap kMaps[4] = {
    {{1, 0, 0, 1}, {0, 0}, false},
    {{0, -1, 1, 0}, {0, 1}, true},
    {{-1, 0, 0, -1}, {1, 1}, false},
    {{0, 1, -1, 0}, {1, 0}, true},
};
}  // namespace

void XJapanBackLight_FillConstants(long lWidth, long lHeight, long lOrientation, _tag_XEffect_DefaultConstant* pK) {
    if (pK == nullptr) return;
    memset(pK, 0, sizeof(*pK));
    pK->fImgSize[0] = (float)lWidth;
    pK->fImgSize[1] = (float)lHeight;
    pK->fEffectParam[0] = 1.0f;
    // The check guards the array index; size and curve strength are already set, so the tone curve
    // still applies.
    if (lOrientation < 0 || lOrientation > 3) return;  // the map stays zero
    const BackLightMap& m = kMaps[lOrientation];
    memcpy(pK->fAssistEffParam2, m.a, sizeof(m.a));
    pK->fAssistEffParam3[0] = m.b[0];
    pK->fAssistEffParam3[1] = m.b[1];
    // A quarter turn exchanges the sides: 1080 x 1920 is stored as 1920 x 1080.
    if (m.swapSize) {
        pK->fImgSize[0] = (float)lHeight;
        pK->fImgSize[1] = (float)lWidth;
    }
}
