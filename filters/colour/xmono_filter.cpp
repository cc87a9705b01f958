// Mono: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xmono.h"
#include "filters/filter_list.h"

static const _tag_XProgramTableDesc s_sMonoDesc = {
    "CXMonoRender",
    &g_szMonoFilter_VSCode,
    &g_szMonoFilter_BaseFSCode,
    &g_szMonoFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XMONO_TABLE_ROWS, XMONO_WORK_BYTES, XMono_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXMonoRender, s_sMonoDesc)
VYR_DEFINE_FILTER_SHELL(Mono);
