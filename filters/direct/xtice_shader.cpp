// TIce's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xtice.h"

const char* g_szTIceFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szTIceFilter_BaseFSCode = "";
const char* g_szTIceFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    VYR_GLSL_SATURATION
    VYR_GLSL_ALPHA_PIXEL
    "vec4 ice(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec4 c = Saturation(colour, -0.49);\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 1.0)).r, 0.0, 1.0);\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r, 0.0, 1.0);\n"
    "    c.g = clamp(texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r, 0.0, 1.0);\n"
    "    c.b = clamp(texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r, 0.0, 1.0);\n"
    // The cold tint (94, 138, 238) overlaid at 61 percent.
    "    c.r = alphaPixel(94.0 / 255.0, c.r, 0.61);\n"
    "    c.g = alphaPixel(138.0 / 255.0, c.g, 0.61);\n"
    "    c.b = alphaPixel(238.0 / 255.0, c.b, 0.61);\n"
    "    return vec4(c.rgb, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(ice);
