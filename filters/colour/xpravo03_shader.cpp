// Pravo03's shader texts.
#include "filters/colour/xpravo03.h"
#include "filters/common/xshadertexts.h"

// The cube macro defines the lookup under the name func, and the main macro must be given that
// same name.
const char* g_szPravo03Filter_VSCode = VYR_VS_COMMON;
const char* g_szPravo03Filter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szPravo03Filter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable)
    VYR_FS_MAIN(func);
