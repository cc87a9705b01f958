// Pravo15Modified: the renderer's descriptor and the filter shell.
#include "filters/colour/xpravo15modified.h"
#include "filters/filter_list.h"

// Declares two table slots, of which only the first receives a colour cube. The second is filled
// with an explicit no-table entry, so the count of 2 still has two entries.
static const _tag_XProgramTableDesc s_sPravo15ModifiedDesc = {
    "CXPravo15ModifiedRender",
    &g_szPravo15ModifiedFilter_VSCode,
    &g_szPravo15ModifiedFilter_BaseFSCode,
    &g_szPravo15ModifiedFilter_FSCode,
    2,
    // Table 1 stays empty.
    {VYR_CUBE_TABLE(PRAVO15MODIFYEDMASK),
     VYR_CUBE_NO_TABLE},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXPravo15ModifiedRender, s_sPravo15ModifiedDesc)
VYR_DEFINE_FILTER_SHELL(Pravo15Modified);
