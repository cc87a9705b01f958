// W01: the renderer's descriptor and the filter shell.
#include "filters/colour/xw01.h"
#include "filters/filter_list.h"

// Ties the shader texts to one table that XW01_BuildTableRows fills. The row count and work size
// here must cover the rows and curves that function writes.
static const _tag_XProgramTableDesc s_sW01Desc = {
    "CXW01Render",
    &g_szW01Filter_VSCode,
    &g_szW01Filter_BaseFSCode,
    &g_szW01Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XW01_TABLE_ROWS, XW01_WORK_BYTES, XW01_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXW01Render, s_sW01Desc)
VYR_DEFINE_FILTER_SHELL(W01);
