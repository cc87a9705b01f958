// Pravo03: warm faded print through its colour cube.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Pravo03's shader texts.
const char* g_szPravo03Filter_VSCode = VYR_VS_COMMON;
const char* g_szPravo03Filter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szPravo03Filter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable)
    VYR_FS_MAIN(func);

// Pravo03: the renderer's descriptor and the filter shell.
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
