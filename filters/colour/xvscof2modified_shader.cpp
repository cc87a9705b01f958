// VSCof2Modified's shader texts.
#include "filters/colour/xvscof2modified.h"
#include "filters/common/xshadertexts.h"

// Supplies the texts the descriptor points at; the cube and main macros must be given the same
// function name.
const char* g_szVSCof2ModifiedFilter_VSCode = VYR_VS_THREE_COMPONENT;
const char* g_szVSCof2ModifiedFilter_BaseFSCode = VYR_FS_BASE_NO_PARAM;
const char* g_szVSCof2ModifiedFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable)
    VYR_FS_MAIN(func);
