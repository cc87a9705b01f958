// Riseinstagram: the renderer's descriptor, its table hooks and the filter shell.
#include "filters/colour/xriseinstagram.h"
#include "filters/colour/xoverlayimage.h"
#include "filters/filter_list.h"

// Table 1: three masks in bands of a quarter of the height.
static XRESULT Riseinstagram_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "RiseInstagram_Mask_567.data", XOVERLAY_NOUNS_PNG);
}

static const _tag_XProgramTableDesc s_sRiseinstagramDesc = {
    "CXRiseinstagramRender",
    &g_szRiseinstagramFilter_VSCode,
    &g_szRiseinstagramFilter_BaseFSCode,
    &g_szRiseinstagramFilter_FSCode,
    2,
    {{XTABLE_KIND_ROWS, XRISEINSTAGRAM_TABLE_ROWS, XRISEINSTAGRAM_WORK_BYTES, XRiseinstagram_BuildTableRows, nullptr, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, Riseinstagram_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,  // the block stays zero: the fragment text reads none of it
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXRiseinstagramRender, s_sRiseinstagramDesc)
VYR_DEFINE_FILTER_SHELL(Riseinstagram);
