// Lomo: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xlomo.h"
#include "filters/filter_list.h"

static const _tag_XProgramTableDesc s_sLomoDesc = {
    "CXLomoRender",
    &g_szLomoFilter_VSCode,
    &g_szLomoFilter_BaseFSCode,
    &g_szLomoFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XLOMO_TABLE_ROWS, XLOMO_WORK_BYTES, XLomo_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXLomoRender, s_sLomoDesc)
VYR_DEFINE_FILTER_SHELL(Lomo);
