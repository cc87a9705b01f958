// BlackWhiteB: the renderer's descriptor and the filter shell.
#include "filters/colour/xblackwhiteb.h"
#include "filters/filter_list.h"

// Ties the three shader texts, by the addresses of their pointers, to a renderer with an empty
// table entry and no constants, since the mix weights are literals in the fragment text.
static const _tag_XProgramTableDesc s_sBlackWhiteBDesc = {
    "CXBlackWhiteBRender",
    &g_szBlackWhiteBFilter_VSCode,
    &g_szBlackWhiteBFilter_BaseFSCode,
    &g_szBlackWhiteBFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhiteBRender, s_sBlackWhiteBDesc)
VYR_DEFINE_FILTER_SHELL(BlackWhiteB);
