// W02: the renderer's descriptor and the filter shell.
#include "filters/colour/xw02.h"
#include "filters/filter_list.h"

// Asks for one table row and no work memory, since XW02_BuildTableRows writes its curve straight
// into the row and ignores pWork.
static const _tag_XProgramTableDesc s_sW02Desc = {
    "CXW02Render",
    &g_szW02Filter_VSCode,
    &g_szW02Filter_BaseFSCode,
    &g_szW02Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XW02_TABLE_ROWS, 0, XW02_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXW02Render, s_sW02Desc)
VYR_DEFINE_FILTER_SHELL(W02);
