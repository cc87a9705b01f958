// Pravo03: the renderer's descriptor and the filter shell.
#include "filters/colour/xpravo03.h"
#include "filters/filter_list.h"

// Binds the Pravo03 shader texts and one colour-cube table to the renderer. The texts are held by
// address because their pointers are defined elsewhere.
static const _tag_XProgramTableDesc s_sPravo03Desc = {
    "CXPravo03Render",
    &g_szPravo03Filter_VSCode,
    &g_szPravo03Filter_BaseFSCode,
    &g_szPravo03Filter_FSCode,
    1,
    {VYR_CUBE_TABLE(PRAVO03MODIFIEDMASK)},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXPravo03Render, s_sPravo03Desc)
VYR_DEFINE_FILTER_SHELL(Pravo03);
