// JovT02: the renderer's descriptor and the filter shell.
#include "filters/colour/xjovt02.h"
#include "filters/filter_list.h"

// Describes a pass whose single table is computed by XJovT02_BuildTableRows rather than loaded.
// The work size must stay non-zero, because the builder refuses a null work pointer.
static const _tag_XProgramTableDesc s_sJovT02Desc = {
    "CXJovT02Render",
    &g_szJovT02Filter_VSCode,
    &g_szJovT02Filter_BaseFSCode,
    &g_szJovT02Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XJOVT02_TABLE_ROWS, XJOVT02_WORK_BYTES, XJovT02_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXJovT02Render, s_sJovT02Desc)
VYR_DEFINE_FILTER_SHELL(JovT02);
