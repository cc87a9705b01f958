// BlackWhiteVantu's shader texts.
#include "filters/colour/xblackwhitevantu.h"
#include "filters/common/xshadertexts.h"

// Turns each pixel into a single grey value, then reads that value through the table's tone rows
// and passes alpha on.
const char* g_szBlackWhiteVantuFilter_VSCode = VYR_VS_COMMON;
const char* g_szBlackWhiteVantuFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// The grey g picks the column, and 0.0, 0.5 and 1.0 pick rows 0, 1 and 2. The rows are equal, so
// the result stays grey.
const char* g_szBlackWhiteVantuFilter_FSCode =
    VYR_GLSL_APPLY_BLACK_AND_WHITE(0.34, 0.90, 0.66, 0.75, 0.10, 0.41)
    "vec4 blackwhitevantu(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float g = ApplyBlackAndWhite(colour.rgb);\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(g, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(g, 0.5)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(g, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(blackwhitevantu);
