// Pravo15Modified: cold near-monochrome through its colour cube (the second table stays empty).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Pravo15Modified's shader texts.
const char* g_szPravo15ModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szPravo15ModifiedFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szPravo15ModifiedFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(pravo15modified, sampler2DEffectTable)
    VYR_FS_MAIN(pravo15modified);

// Pravo15Modified: the renderer's descriptor and the filter shell.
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

VYR_DEFINE_RESDIR_TABLE_RENDER(CXPravo15ModifiedRender, s_sPravo15ModifiedDesc)
VYR_DEFINE_FILTER_SHELL(Pravo15Modified);
