// N1Vs: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xn1vs.h"
#include "filters/filter_list.h"

static const _tag_XProgramTableDesc s_sN1VsDesc = {
    "CXN1VsRender",
    &g_szN1VsFilter_VSCode,
    &g_szN1VsFilter_BaseFSCode,
    &g_szN1VsFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XN1VS_TABLE_ROWS, XN1VS_WORK_BYTES, XN1Vs_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXN1VsRender, s_sN1VsDesc)
VYR_DEFINE_FILTER_SHELL(N1Vs);
