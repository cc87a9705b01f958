// Pravo05Modified: the renderer's descriptor and the filter shell.
#include "filters/colour/xpravo05modified.h"
#include "filters/filter_list.h"

// Describes a renderer with one colour-cube table and no constant block. The shader texts are
// referred to through the addresses of their pointers, which another source defines.
static const _tag_XProgramTableDesc s_sPravo05ModifiedDesc = {
    "CXPravo05ModifiedRender",
    &g_szPravo05ModifiedFilter_VSCode,
    &g_szPravo05ModifiedFilter_BaseFSCode,
    &g_szPravo05ModifiedFilter_FSCode,
    1,
    {VYR_CUBE_TABLE(PRAVO05MODIFYEDMASK)},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXPravo05ModifiedRender, s_sPravo05ModifiedDesc)
VYR_DEFINE_FILTER_SHELL(Pravo05Modified);
