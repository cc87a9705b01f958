// Costal: airy seaside light through its colour cube.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Costal's shader texts.
const char* g_szCostalFilter_VSCode = VYR_VS_COMMON;
const char* g_szCostalFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szCostalFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(costal, sampler2DEffectTable)
    VYR_FS_MAIN(costal);

// Costal: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sCostalDesc = {
    "CXCostalRender",
    &g_szCostalFilter_VSCode,
    &g_szCostalFilter_BaseFSCode,
    &g_szCostalFilter_FSCode,
    1,
    {VYR_CUBE_TABLE(COSTALMASK)},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXCostalRender, s_sCostalDesc)
VYR_DEFINE_FILTER_SHELL(Costal);
