// NewWarmColorModified's shader texts.
#include "filters/colour/xnewwarmcolormodified.h"
#include "filters/common/xshadertexts.h"

// Sends all channels through row 0, each result through the channel's own gamma row, and then
// lowers the saturation.
const char* g_szNewWarmColorModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szNewWarmColorModifiedFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// The heights fit four rows: 0.33 * 4 = 1.32 lies in row 1, 0.66 * 4 = 2.64 in row 2, and 1.0 is
// the far edge of row 3.
const char* g_szNewWarmColorModifiedFilter_FSCode =
    VYR_GLSL_SATURATION_LINEAR
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r;\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 0.33)).r, 0.0, 1.0);\n"
    "    c.g = clamp(texture2D(sampler2DEffectTable, vec2(c.g, 0.66)).r, 0.0, 1.0);\n"
    "    c.b = clamp(texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r, 0.0, 1.0);\n"
    "    c = Saturation(c, -0.4);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(func);
