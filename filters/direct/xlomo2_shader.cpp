// Lomo2's shader texts (T the table on unit 1, K the mask on unit 2).
#include "filters/common/xshadertexts.h"
#include "filters/direct/xlomo2.h"

const char* g_szLomo2Filter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szLomo2Filter_BaseFSCode = "";
const char* g_szLomo2Filter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    "uniform highp sampler2D sampler2DEffectTable1;\n"
    "vec4 lomo2(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    // Screen with (24, 0, 71) at opacity 0.4.
    "    vec3 q = vec3(24.0, 0.0, 71.0) / 255.0;\n"
    "    c = clamp(0.4 * (1.0 - (1.0 - q) * (1.0 - c)) + 0.6 * c, 0.0, 1.0);\n"
    // Lighten through the upper mask at 80 percent.
    "    vec4 m = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.5));\n"
    "    vec3 t = max(c, m.rgb);\n"
    "    t = clamp(t * m.a + c * (1.0 - m.a), 0.0, 1.0);\n"
    "    c = clamp(0.8 * t + 0.2 * c, 0.0, 1.0);\n"
    // Green through row 0; every channel through row 1, then row 2.
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c = vec3(texture2D(sampler2DEffectTable, vec2(c.r, 0.5)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.b, 0.5)).r);\n"
    "    c = vec3(texture2D(sampler2DEffectTable, vec2(c.r, 1.0)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.g, 1.0)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r);\n"
    // Overlay through the lower mask.
    "    m = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.5 + 0.5));\n"
    "    vec3 lo = 2.0 * m.rgb * c;\n"
    "    vec3 hi = 1.0 - 2.0 * (1.0 - m.rgb) * (1.0 - c);\n"
    "    vec3 o = vec3(c.r < 0.5019607843 ? lo.r : hi.r,\n"
    "                  c.g < 0.5019607843 ? lo.g : hi.g,\n"
    "                  c.b < 0.5019607843 ? lo.b : hi.b);\n"
    "    c = clamp(m.a * o + (1.0 - m.a) * c, 0.0, 1.0);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(lomo2);
