// NewWarmColorModified2's shader texts.
#include "filters/colour/xnewwarmcolormodified2.h"
#include "filters/common/xshadertexts.h"

// Reads each channel through its composed row, lifts the saturation, then applies the common
// contrast row to the result.
const char* g_szNewWarmColorModified2Filter_VSCode = VYR_VS_COMMON;
const char* g_szNewWarmColorModified2Filter_BaseFSCode = VYR_FS_BASE_COMMON;
// The heights assume five rows and nearest sampling: 0.25 * 5 = 1.25 lies in row 1, 0.5 in row 2
// and 0.75 in row 3. A new row count needs new heights.
const char* g_szNewWarmColorModified2Filter_FSCode =
    VYR_GLSL_SATURATION
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r, 0.0, 1.0);\n"
    "    c.g = clamp(texture2D(sampler2DEffectTable, vec2(c.g, 0.25)).r, 0.0, 1.0);\n"
    "    c.b = clamp(texture2D(sampler2DEffectTable, vec2(c.b, 0.5)).r, 0.0, 1.0);\n"
    "    c = Saturation(c, 0.2);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.75)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.75)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.75)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(func);
