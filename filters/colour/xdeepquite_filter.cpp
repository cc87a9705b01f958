// Deepquite: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xdeepquite.h"
#include "filters/filter_list.h"

// Ties the shader texts to a renderer with a single table row, built by XDeepquite_BuildTableRows
// with 768 work bytes for its clip table; no constants are used.
static const _tag_XProgramTableDesc s_sDeepquiteDesc = {
    "CXDeepquiteRender",
    &g_szDeepquiteFilter_VSCode,
    &g_szDeepquiteFilter_BaseFSCode,
    &g_szDeepquiteFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XDEEPQUITE_TABLE_ROWS, XDEEPQUITE_WORK_BYTES, XDeepquite_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXDeepquiteRender, s_sDeepquiteDesc)
VYR_DEFINE_FILTER_SHELL(Deepquite);
