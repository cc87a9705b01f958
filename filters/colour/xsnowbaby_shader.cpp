// SnowBaby's shader texts.
#include "filters/colour/xsnowbaby.h"
#include "filters/common/xshadertexts.h"

// Recolours through the cube in the second table sampler; the cube and main macros must name the
// same function.
const char* g_szSnowBabyFilter_VSCode = VYR_VS_COMMON;
const char* g_szSnowBabyFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
const char* g_szSnowBabyFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable1)
    VYR_FS_MAIN(func);
