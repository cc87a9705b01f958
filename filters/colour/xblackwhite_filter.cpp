// BlackWhite: the renderer's descriptor and the filter shell.
#include "filters/colour/xblackwhite.h"
#include "filters/filter_list.h"

// One table, built by XBlackWhite_BuildTableRows. XBLACKWHITE_TABLE_ROWS has to equal the rows
// that function fills, and the constants part is empty since the shader declares no uniforms
// itself.
static const _tag_XProgramTableDesc s_sBlackWhiteDesc = {
    "CXBlackWhiteRender",
    &g_szBlackWhiteFilter_VSCode,
    &g_szBlackWhiteFilter_BaseFSCode,
    &g_szBlackWhiteFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XBLACKWHITE_TABLE_ROWS, 0, XBlackWhite_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhiteRender, s_sBlackWhiteDesc)
VYR_DEFINE_FILTER_SHELL(BlackWhite);
