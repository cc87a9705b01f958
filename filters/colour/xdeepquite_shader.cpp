// Deepquite's shader texts.
#include "filters/colour/xdeepquite.h"
#include "filters/common/xshadertexts.h"

// Turns the picture grey with luma weights that sum to 1, so white stays at 1.0, sends that grey
// through the first row of the effect table and returns the result in red, green and blue with the
// input's alpha.
const char* g_szDeepquiteFilter_VSCode = VYR_VS_COMMON;
const char* g_szDeepquiteFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szDeepquiteFilter_FSCode =
    "vec4 Deepquite(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));\n"
    "    float v = texture2D(sampler2DEffectTable, vec2(grey, 0.0)).r;\n"
    "    return vec4(v, v, v, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Deepquite);
