// ColdLomo: the renderer's descriptor, its table hooks and the filter shell.
#include "filters/colour/xcoldlomo.h"
#include "filters/colour/xoverlayimage.h"
#include "filters/filter_list.h"

// Table 0: the two overlay pictures. The constant block (0.6, 0.5, 0, 0) is set here, once the
// program exists and before the tables, and stays so until the renderer is gone.
static XRESULT ColdLomo_Table0(CXProgramTableRender* r, CXGLTexture* t) {
    _tag_XEffect_DefaultConstant* k = r->GetConstants();
    k->fEffectParam[0] = 0.6f;
    k->fEffectParam[1] = 0.5f;
    k->fEffectParam[2] = 0.0f;
    k->fEffectParam[3] = 0.0f;
    return XOverlay_LoadResImage(r, t, "warmlomo_1200x800.data", XOVERLAY_NOUNS_PNG);
}

// Table 1: the 2-D overlay lookup with the tone curves in its last row.
static XRESULT ColdLomo_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "coldlomo_256x258.data", XOVERLAY_NOUNS_PNG);
}

static const _tag_XProgramTableDesc s_sColdLomoDesc = {
    "CXColdLomoRender",
    &g_szColdLomoFilter_VSCode,
    &g_szColdLomoFilter_BaseFSCode,
    &g_szColdLomoFilter_FSCode,
    2,
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, ColdLomo_Table0, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, ColdLomo_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,  // handed to the pass; never refilled per frame
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXColdLomoRender, s_sColdLomoDesc)
VYR_DEFINE_FILTER_SHELL(ColdLomo);
