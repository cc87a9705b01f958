// Filter1995: the renderer's descriptor and the filter shell.
#include "filters/colour/xfilter1995.h"
#include "filters/filter_list.h"

// Joins the shader texts and the row builder to the renderer through one constant descriptor. The
// 1024 work bytes are required, since the builder returns XERR_INVALID_PARAM without a work area.
static const _tag_XProgramTableDesc s_sFilter1995Desc = {
    "CXFilter1995Render",
    &g_szFilter1995Filter_VSCode,
    &g_szFilter1995Filter_BaseFSCode,
    &g_szFilter1995Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XFILTER1995_TABLE_ROWS, XFILTER1995_WORK_BYTES, XFilter1995_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXFilter1995Render, s_sFilter1995Desc)
VYR_DEFINE_FILTER_SHELL(Filter1995);
