// Costal's shader texts.
#include "filters/colour/xcostal.h"
#include "filters/common/xshadertexts.h"

// Maps each pixel through the cube in sampler2DEffectTable; both macros must be given the same
// function name.
const char* g_szCostalFilter_VSCode = VYR_VS_COMMON;
const char* g_szCostalFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szCostalFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(costal, sampler2DEffectTable)
    VYR_FS_MAIN(costal);
