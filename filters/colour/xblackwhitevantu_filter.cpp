// BlackWhiteVantu: the renderer's descriptor and the filter shell.
#include "filters/colour/xblackwhitevantu.h"
#include "filters/filter_list.h"

// Ties the shader texts to a renderer whose one table comes from XBlackWhiteVantu_BuildTableRows,
// giving it room for 3 rows out and 512 work bytes for its curve and level rows.
static const _tag_XProgramTableDesc s_sBlackWhiteVantuDesc = {
    "CXBlackWhiteVantuRender",
    &g_szBlackWhiteVantuFilter_VSCode,
    &g_szBlackWhiteVantuFilter_BaseFSCode,
    &g_szBlackWhiteVantuFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XBLACKWHITEVANTU_TABLE_ROWS, XBLACKWHITEVANTU_WORK_BYTES, XBlackWhiteVantu_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhiteVantuRender, s_sBlackWhiteVantuDesc)
VYR_DEFINE_FILTER_SHELL(BlackWhiteVantu);
