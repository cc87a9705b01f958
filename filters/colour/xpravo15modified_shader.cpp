// Pravo15Modified's shader texts.
#include "filters/colour/xpravo15modified.h"
#include "filters/common/xshadertexts.h"

// The base text is the two-table one, but the cube lookup is given only the first table's sampler.
const char* g_szPravo15ModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szPravo15ModifiedFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szPravo15ModifiedFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(pravo15modified, sampler2DEffectTable)
    VYR_FS_MAIN(pravo15modified);
