// NewWarmColorModified: the renderer's descriptor and the filter shell.
#include "filters/colour/xnewwarmcolormodified.h"

#include "filters/filter_list.h"

// Uploads the plain NewWarmColor rows through XNewWarmColor_MakeTable, so this look differs from
// NewWarmColor in its shader and not in its table. No work bytes are asked for, and the recipe
// ignores the null buffer it then gets.
static XRESULT NewWarmColorModified_Table(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    return XNewWarmColor_MakeTable(pRender, pTable, XNewWarmColor_BuildTableRows, XNEWWARMCOLOR_TABLE_ROWS, 0);
}

// The row count is the same constant as in the build step above, so the two stay equal.
static const _tag_XProgramTableDesc s_sNewWarmColorModifiedDesc = {
    "CXNewWarmColorModifiedRender",
    &g_szNewWarmColorModifiedFilter_VSCode,
    &g_szNewWarmColorModifiedFilter_BaseFSCode,
    &g_szNewWarmColorModifiedFilter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XNEWWARMCOLOR_TABLE_ROWS, 0, nullptr, NewWarmColorModified_Table, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    1,  // the creation trace carries no cost time
};

CXNewWarmColorModifiedRender::CXNewWarmColorModifiedRender() : CXNewWarmColorBaseRender(&s_sNewWarmColorModifiedDesc) {}
CXNewWarmColorModifiedRender::~CXNewWarmColorModifiedRender() {}

VYR_DEFINE_FILTER_SHELL(NewWarmColorModified);
