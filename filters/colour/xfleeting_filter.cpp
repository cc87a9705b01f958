// Fleeting: the renderer's descriptor, its table hooks and the filter shell. Both tables are
// images compiled into the library (assets/fleeting); the render size follows the output
// rectangle on every frame (the template's BeginRender), so a read-back takes the current size.
#include "assets/fleeting/xfleetingassets.h"
#include "filters/colour/xfleeting.h"
#include "filters/colour/xoverlayimage.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

static XRESULT Fleeting_LoadImage(CXProgramTableRender* r, CXGLTexture* t, long index) {
    const _tag_XProgramTableTable& e = r->GetDesc()->sTable[index];
    return XOverlay_LoadBufImage(r, t, e.pImage, e.lImageBytes);
}

// Table 0: fleeting_data1 (the blow-out picture over the 2-D lookup).
static XRESULT Fleeting_Table0(CXProgramTableRender* r, CXGLTexture* t) {
    return Fleeting_LoadImage(r, t, 0);
}

// Table 1: fleeting_data2 (the three map rows); the trace reports both textures' time.
static XRESULT Fleeting_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = Fleeting_LoadImage(r, t, 1);
    if (res == XERR_NONE)
        XOS_Trace("OMBRIX_ENG", "==>%s::CreateTableTexture(): finished, textureTime=%ldms", r->GetDesc()->szRenderName,
                  (long)(XOS_GetCurrTimeStamp() - t0));
    return res;
}

// The images' bytes stand in the descriptor, where the hooks (and the tests) find them.
static const _tag_XProgramTableDesc s_sFleetingDesc = {
    "CXFleetingRender",
    &g_szFleetingFilter_VSCode,
    &g_szFleetingFilter_BaseFSCode,
    &g_szFleetingFilter_FSCode,
    2,
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, Fleeting_Table0, fleeting_data1, fleeting_data1_BYTES, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, Fleeting_Table1, fleeting_data2, fleeting_data2_BYTES, nullptr, 0}},
    XCONSTANTS_PASSED,  // the block stays zero: the fragment text reads none of it
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXFleetingRender, s_sFleetingDesc)
VYR_DEFINE_FILTER_SHELL(Fleeting);
