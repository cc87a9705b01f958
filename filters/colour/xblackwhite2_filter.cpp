// BlackWhite2: the renderer's descriptor and the filter shell.
#include "filters/colour/xblackwhite2.h"
#include "filters/filter_list.h"

// Stores the addresses of the text pointers, not the texts, so nothing is read from the shader
// file during static initialisation. The row count must match what the builder writes.
static const _tag_XProgramTableDesc s_sBlackWhite2Desc = {
    "CXBlackWhite2Render",
    &g_szBlackWhite2Filter_VSCode,
    &g_szBlackWhite2Filter_BaseFSCode,
    &g_szBlackWhite2Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XBLACKWHITE2_TABLE_ROWS, 0, XBlackWhite2_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhite2Render, s_sBlackWhite2Desc)
VYR_DEFINE_FILTER_SHELL(BlackWhite2);
