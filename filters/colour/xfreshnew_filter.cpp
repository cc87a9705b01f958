// FreshNew: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xfreshnew.h"
#include "filters/filter_list.h"

// Binds FreshNew's texts and six-row builder to its renderer. The texts go in as addresses of
// their pointers, which are constant expressions, while the pointers' values live in another
// source file.
static const _tag_XProgramTableDesc s_sFreshNewDesc = {
    "CXFreshNewRender",
    &g_szFreshNewFilter_VSCode,
    &g_szFreshNewFilter_BaseFSCode,
    &g_szFreshNewFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XFRESHNEW_TABLE_ROWS, 0, XFreshNew_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXFreshNewRender, s_sFreshNewDesc)
VYR_DEFINE_FILTER_SHELL(FreshNew);
