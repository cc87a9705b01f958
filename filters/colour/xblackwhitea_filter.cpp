// BlackWhiteA: the renderer's descriptor and the filter shell.
#include "filters/colour/xblackwhitea.h"
#include "filters/filter_list.h"

// The five rows declared here are also what the shader's row coordinates of 0.0 to 1.0 in steps of
// 0.25 count on; change them together.
static const _tag_XProgramTableDesc s_sBlackWhiteADesc = {
    "CXBlackWhiteARender",
    &g_szBlackWhiteAFilter_VSCode,
    &g_szBlackWhiteAFilter_BaseFSCode,
    &g_szBlackWhiteAFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XBLACKWHITEA_TABLE_ROWS, 0, XBlackWhiteA_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhiteARender, s_sBlackWhiteADesc)
VYR_DEFINE_FILTER_SHELL(BlackWhiteA);
