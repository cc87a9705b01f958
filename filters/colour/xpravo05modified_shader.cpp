// Pravo05Modified's shader texts.
#include "filters/colour/xpravo05modified.h"
#include "filters/common/xshadertexts.h"

// The lowp base text comes first; the cube lookup named func is then what the fragment main calls.
const char* g_szPravo05ModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szPravo05ModifiedFilter_BaseFSCode = VYR_FS_BASE_LOWP;
const char* g_szPravo05ModifiedFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable)
    VYR_FS_MAIN(func);
