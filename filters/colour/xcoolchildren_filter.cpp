// Coolchildren: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xcoolchildren.h"
#include "filters/filter_list.h"

// The block of every frame: (input width, input height, 0, 0) and the image size. It is never
// handed to the pass, so the fragment text's vignette strength u_effectParam.z reads 0 and the
// vignette step leaves the colour unchanged.
static void Coolchildren_FillConstants(CXProgramTableRender*, const _tag_XEffect_Prop_Param* prop,
                                       _tag_XEffect_DefaultConstant* k) {
    k->fEffectParam[0] = (float)prop->lWidth;
    k->fEffectParam[1] = (float)prop->lHeight;
    k->fEffectParam[2] = 0.0f;
    k->fEffectParam[3] = 0.0f;
    k->fImgSize[0] = (float)prop->lWidth;
    k->fImgSize[1] = (float)prop->lHeight;
}

static const _tag_XProgramTableDesc s_sCoolchildrenDesc = {
    "CXCoolchildrenRender",
    &g_szCoolchildrenFilter_VSCode,
    &g_szCoolchildrenFilter_BaseFSCode,
    &g_szCoolchildrenFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XCOOLCHILDREN_TABLE_ROWS, XCOOLCHILDREN_WORK_BYTES, XCoolchildren_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_KEPT,
    Coolchildren_FillConstants,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXCoolchildrenRender, s_sCoolchildrenDesc)
VYR_DEFINE_FILTER_SHELL(Coolchildren);
