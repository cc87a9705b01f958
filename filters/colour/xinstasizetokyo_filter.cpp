// InstasizeTokyo: the renderer's descriptor and the filter shell.
#include "filters/colour/xinstasizetokyo.h"
#include "filters/filter_list.h"

// Describes a pass with one table, the colour cube, and no constants, then generates the renderer
// and shell from it. The table count must match the entries listed.
static const _tag_XProgramTableDesc s_sInstasizeTokyoDesc = {
    "CXInstasizeTokyoRender",
    &g_szInstasizeTokyoFilter_VSCode,
    &g_szInstasizeTokyoFilter_BaseFSCode,
    &g_szInstasizeTokyoFilter_FSCode,
    1,
    {VYR_CUBE_TABLE(INSTASIZETOKYOMASK)},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXInstasizeTokyoRender, s_sInstasizeTokyoDesc)
VYR_DEFINE_FILTER_SHELL(InstasizeTokyo);
