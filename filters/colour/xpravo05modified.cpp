// Pravo05Modified: moody green film through its colour cube (lowp arithmetic).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Pravo05Modified's shader texts.
const char* g_szPravo05ModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szPravo05ModifiedFilter_BaseFSCode = VYR_FS_BASE_LOWP;
const char* g_szPravo05ModifiedFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable)
    VYR_FS_MAIN(func);

// Pravo05Modified: the renderer's descriptor and the filter shell.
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
