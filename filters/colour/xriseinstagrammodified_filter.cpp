// RiseinstagramModified: the renderer's descriptor, its table hooks and the filter shell.
#include "filters/colour/xriseinstagrammodified.h"
#include "filters/colour/xoverlayimage.h"
#include "filters/filter_list.h"

// Table 1: one mask, in its red channel.
static XRESULT RiseinstagramModified_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "riseinstagram.data", XOVERLAY_NOUNS_PNG);
}

static const _tag_XProgramTableDesc s_sRiseinstagramModifiedDesc = {
    "CXRiseinstagramModifiedRender",
    &g_szRiseinstagramModifiedFilter_VSCode,
    &g_szRiseinstagramModifiedFilter_BaseFSCode,
    &g_szRiseinstagramModifiedFilter_FSCode,
    2,
    {{XTABLE_KIND_ROWS, XRISEINSTAGRAMMODIFIED_TABLE_ROWS, XRISEINSTAGRAMMODIFIED_WORK_BYTES, XRiseinstagramModified_BuildTableRows, nullptr, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, RiseinstagramModified_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,  // the block stays zero: the fragment text reads none of it
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXRiseinstagramModifiedRender, s_sRiseinstagramModifiedDesc)
VYR_DEFINE_FILTER_SHELL(RiseinstagramModified);
