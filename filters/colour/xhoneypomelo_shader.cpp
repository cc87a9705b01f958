// HoneyPomelo's shader texts.
#include "filters/colour/xhoneypomelo.h"
#include "filters/common/xshadertexts.h"

// Joins a cube lookup on sampler2DEffectTable1 to the shared main, so the cube has to stay in
// table slot 1.
const char* g_szHoneyPomeloFilter_VSCode = VYR_VS_COMMON;
const char* g_szHoneyPomeloFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
const char* g_szHoneyPomeloFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable1)
    VYR_FS_MAIN(func);
