// Golden: the renderer's descriptor, its table hooks and the filter shell.
#include "filters/colour/xgolden.h"
#include "filters/colour/xoverlayimage.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Table 0: the seven tone rows, made into a texture and freed.
static XRESULT Golden_Table0(CXProgramTableRender* r, CXGLTexture* t) {
    const char* name = r->GetDesc()->szRenderName;
    const long bytes = XGOLDEN_TABLE_ROWS * XTABLE_ROW_SIZE;
    uint8_t* rows = (uint8_t*)XMemAlloc(bytes);
    if (rows == nullptr) {
        t->Deinit(1);
        return XERR_NO_MEMORY;
    }
    XMemSet(rows, 0, bytes);
    XRESULT res = XGolden_BuildTableRows(rows, nullptr);
    if (res != XERR_NONE) {
        t->Deinit(1);
        XMemFree(rows);
        return res;
    }
    __tag_XBITMAP bmp;
    XMemSet(&bmp, 0, sizeof(bmp));
    bmp.format = XBMP_FMT_GRAY8;
    bmp.width = XTABLE_ROW_SIZE;
    bmp.height = XGOLDEN_TABLE_ROWS;
    bmp.pitch[0] = XTABLE_ROW_SIZE;
    bmp.plane[0] = rows;
    res = t->Init(&bmp, XGLTEXTURE_FILTER_NEAREST);
    XMemFree(rows);  // the texture keeps the data
    if (res != XERR_NONE) {
        XOS_Trace("OMBRIX_ENG", "==>%s::CreateTableTexture(): [ERROR] fail to create table texture, res=0x%x", name,
                  (unsigned)res);
        t->Deinit(1);
        return res;
    }
    return XERR_NONE;
}

// Table 1: the overlay picture with alpha.
static XRESULT Golden_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "GoldenOnlylayer_480x480.data", XOVERLAY_NOUNS_BG);
}

static const _tag_XProgramTableDesc s_sGoldenDesc = {
    "CXGoldenRender",
    &g_szGoldenFilter_VSCode,
    &g_szGoldenFilter_BaseFSCode,
    &g_szGoldenFilter_FSCode,
    2,
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, Golden_Table0, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, Golden_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,  // Golden hands the pass no constant block
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXGoldenRender, s_sGoldenDesc)
VYR_DEFINE_FILTER_SHELL(Golden);
