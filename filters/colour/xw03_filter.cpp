// W03: the renderer's descriptor and the filter shell.
#include "filters/colour/xw03.h"
#include "filters/filter_list.h"

// Connects the shader texts to a five-row table. XW03_BuildTableRows also needs work memory,
// because its separate curves are only inputs to the last three rows.
static const _tag_XProgramTableDesc s_sW03Desc = {
    "CXW03Render",
    &g_szW03Filter_VSCode,
    &g_szW03Filter_BaseFSCode,
    &g_szW03Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XW03_TABLE_ROWS, XW03_WORK_BYTES, XW03_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXW03Render, s_sW03Desc)
VYR_DEFINE_FILTER_SHELL(W03);
