// Mosaic's block size and constant block.
#include "filters/spatial/xmosaic_recipe.h"

#include "filters/common/xprogramtablerender.h"

// Turns the settings record into shader constants, rounding the block size on the way. The rounded
// size is used only for the constants; XMosaic_ParamDiffers compares the raw fields.
long XMosaic_BlockSize(long lAsked) {
    if (lAsked < 2) return 1;
    // Asking for 5 goes 2, 4, 8; asking for 300 stops at 256.
    long b = 2;
    while (b < lAsked && b < 256) b <<= 1;
    return b;
}

long XMosaic_ParamDiffers(const XEFFECT_MOSAIC_PARAM* a, const XEFFECT_MOSAIC_PARAM* b) {
    if (a == nullptr || b == nullptr) return 1;
    return (a->lBlockSize != b->lBlockSize || a->lWidth != b->lWidth || a->lHeight != b->lHeight) ? 1 : 0;
}

void XMosaic_FillConstants(const XEFFECT_MOSAIC_PARAM* p, _tag_XEffect_DefaultConstant* pOut) {
    if (p == nullptr || pOut == nullptr) return;
    const float b = (float)XMosaic_BlockSize(p->lBlockSize);
    const float w = (float)p->lWidth, h = (float)p->lHeight;
    // b is at least 1, so these need no guard, unlike the divisions by w and h. A width of 1280
    // with b = 8 gives 160 blocks, each 0.00625 wide.
    pOut->fEffectParam[0] = w / b;
    pOut->fEffectParam[1] = h / b;
    pOut->fEffectParam[2] = XProgramTable_Ratio(b, w, 0.0f);
    pOut->fEffectParam[3] = XProgramTable_Ratio(b, h, 0.0f);
    pOut->fAssistEffParam2[0] = XProgramTable_Ratio(0.0f, w, 0.0f);
    pOut->fAssistEffParam2[1] = XProgramTable_Ratio(0.0f, h, 0.0f);
    for (int i = 2; i < 4; i++) pOut->fAssistEffParam2[i] = 0.0f;
    for (int i = 0; i < 4; i++) pOut->fAssistEffParam3[i] = 0.0f;
    pOut->fImgSize[0] = w;
    pOut->fImgSize[1] = h;
}
