// BlackWhiteA's shader texts.
#include "filters/colour/xblackwhitea.h"
#include "filters/common/xshadertexts.h"

const char* g_szBlackWhiteAFilter_VSCode = VYR_VS_COMMON;
const char* g_szBlackWhiteAFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// Grey passes through the spline row, then each channel through its own identity row, then the
// gamma row. In a table five rows high, 0.25 lands in row 1 (0.25 * 5 = 1.25) and 0.75 in row 3.
// The last step averages with the source: 0.4 over 0.8 gives 0.6.
const char* g_szBlackWhiteAFilter_FSCode =
    VYR_GLSL_APPLY_BLACK_AND_WHITE(0.52, 1.17, 0.7, 0.94, 0.28, 0.96)
    "vec4 BlackWhiteA(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float g = ApplyBlackAndWhite(colour.rgb);\n"
    "    g = texture2D(sampler2DEffectTable, vec2(g, 0.0)).r;\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(g, 0.5)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(g, 0.75)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(g, 1.0)).r;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.25)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.25)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.25)).r;\n"
    "    c = 0.5 * c + 0.5 * colour.rgb;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(BlackWhiteA);
