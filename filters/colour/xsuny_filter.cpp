// Suny: the renderer's descriptor and the filter shell.
#include "filters/colour/xsuny.h"
#include "filters/filter_list.h"

// Describes a renderer with one 771-row table and no constants; the work size is 0 because the row
// builder ignores its scratch pointer.
static const _tag_XProgramTableDesc s_sSunyDesc = {
    "CXSunyRender",
    &g_szSunyFilter_VSCode,
    &g_szSunyFilter_BaseFSCode,
    &g_szSunyFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XSUNY_TABLE_ROWS, 0, XSuny_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXSunyRender, s_sSunyDesc)
VYR_DEFINE_FILTER_SHELL(Suny);
