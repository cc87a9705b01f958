// Zorav2: the renderer's descriptor, its per-frame constants and the filter shell.
#include "filters/colour/xzorav2.h"
#include "filters/filter_list.h"

// The block of every frame, from the size of the picture the frame draws: u_effectParam =
// (w, h, 256 / ((w + h) / 3.3)^2, 0), the weight in double precision. Before any frame (0 x 0)
// the weight is 0 rather than a division by zero.
static void Zorav2_FillConstants(CXProgramTableRender*, const _tag_XEffect_Prop_Param* prop,
                                 _tag_XEffect_DefaultConstant* k) {
    const double w = (double)prop->lWidth, h = (double)prop->lHeight;
    const double q = (w + h) / 3.3;
    k->fEffectParam[0] = (float)w;
    k->fEffectParam[1] = (float)h;
    k->fEffectParam[2] = q > 0.0 ? (float)(256.0 / (q * q)) : 0.0f;
    k->fEffectParam[3] = 0.0f;
}

static const _tag_XProgramTableDesc s_sZorav2Desc = {
    "CXZorav2Render",
    &g_szZorav2Filter_VSCode,
    &g_szZorav2Filter_BaseFSCode,
    &g_szZorav2Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XZORAV2_TABLE_ROWS, 0, XZorav2_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    Zorav2_FillConstants,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXZorav2Render, s_sZorav2Desc)
VYR_DEFINE_FILTER_SHELL(Zorav2);
