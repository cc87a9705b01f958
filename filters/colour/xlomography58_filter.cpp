// Lomography58: the renderer's descriptor, its table hooks and the filter shell.
#include "filters/colour/xlomography58.h"
#include "filters/colour/xoverlayimage.h"
#include "filters/filter_list.h"

// Table 1: the soft-light mask with alpha.
static XRESULT Lomography58_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "Lomo58Mask.data", XOVERLAY_NOUNS_PNG);
}

static const _tag_XProgramTableDesc s_sLomography58Desc = {
    "CXLomography58Render",
    &g_szLomography58Filter_VSCode,
    &g_szLomography58Filter_BaseFSCode,
    &g_szLomography58Filter_FSCode,
    2,
    {{XTABLE_KIND_ROWS, XLOMOGRAPHY58_TABLE_ROWS, XLOMOGRAPHY58_WORK_BYTES, XLomography58_BuildTableRows, nullptr, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, Lomography58_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,  // the block stays zero: the fragment text reads none of it
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXLomography58Render, s_sLomography58Desc)
VYR_DEFINE_FILTER_SHELL(Lomography58);
