// Classicalnostalgic: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xclassicalnostalgic.h"
#include "filters/filter_list.h"

// The block of every frame, from the size of the frame's source picture: u_assistEffParam and
// u_imgSize carry the size (the shader declares neither), u_effectParam the two exponents of the
// brightness step for brightness -5 (1 / 1.076 and 1 / 1.012, inverted in single precision), the
// contrast factor and the saturation amount.
static void Classicalnostalgic_FillConstants(CXProgramTableRender*, const _tag_XEffect_Prop_Param* prop,
                                             _tag_XEffect_DefaultConstant* k) {
    const double A = 5.0;
    const double g1 = A * 0.76 / 50 + 1;          // 1.076
    const double g2 = A * (1.12 - 1.0) / 50 + 1;  // 1.012
    k->fAssistEffParam[0] = (float)prop->lWidth;
    k->fAssistEffParam[1] = (float)prop->lHeight;
    k->fAssistEffParam[2] = 0.0f;
    k->fAssistEffParam[3] = 0.0f;
    k->fImgSize[0] = (float)prop->lWidth;
    k->fImgSize[1] = (float)prop->lHeight;
    k->fEffectParam[0] = 1.0f / (float)g1;
    k->fEffectParam[1] = 1.0f / (float)g2;
    k->fEffectParam[2] = 0.0009f;
    k->fEffectParam[3] = -409.0f;
}

static const _tag_XProgramTableDesc s_sClassicalnostalgicDesc = {
    "CXClassicalnostalgicRender",
    &g_szClassicalnostalgicFilter_VSCode,
    &g_szClassicalnostalgicFilter_BaseFSCode,
    &g_szClassicalnostalgicFilter_FSCode,
    1,
    // No table: the texture object stays empty.
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    Classicalnostalgic_FillConstants,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXClassicalnostalgicRender, s_sClassicalnostalgicDesc)
VYR_DEFINE_FILTER_SHELL(Classicalnostalgic);
