// ReverseLomo: the renderer's descriptor and the filter shell.
#include "filters/colour/xreverselomo.h"
#include "filters/filter_list.h"

// The constant block of a frame: (w, h, R, 0) from the size of the frame's source picture.
static void XReverseLomo_FillConstants(CXProgramTableRender*, const _tag_XEffect_Prop_Param* prop,
                                       _tag_XEffect_DefaultConstant* constants) {
    XMemSet(constants, 0, sizeof(*constants));
    float w = (float)prop->lWidth, h = (float)prop->lHeight;
    constants->fEffectParam[0] = w;
    constants->fEffectParam[1] = h;
    constants->fEffectParam[2] = XReverseLomo_TintRate(w, h);
}

static const _tag_XProgramTableDesc s_sReverseLomoDesc = {
    "CXReverseLomoRender",
    &g_szReverseLomoFilter_VSCode,
    &g_szReverseLomoFilter_BaseFSCode,
    &g_szReverseLomoFilter_FSCode,
    1,
    {VYR_CUBE_TABLE(REVERSELOMOMASK)},
    XCONSTANTS_PASSED,
    XReverseLomo_FillConstants,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXReverseLomoRender, s_sReverseLomoDesc)
VYR_DEFINE_FILTER_SHELL(ReverseLomo);
