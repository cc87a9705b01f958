// InstasizeTokyo's shader texts.
#include "filters/colour/xinstasizetokyo.h"
#include "filters/common/xshadertexts.h"

// Joins a cube lookup on sampler2DEffectTable to the shared main; the cube is this filter's only
// table, in slot 0.
const char* g_szInstasizeTokyoFilter_VSCode = VYR_VS_COMMON;
const char* g_szInstasizeTokyoFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szInstasizeTokyoFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable)
    VYR_FS_MAIN(func);
