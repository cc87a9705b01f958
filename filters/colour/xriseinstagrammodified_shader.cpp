// RiseinstagramModified's shader texts: a gradient-map soft-light tint, three curve rows, the HSV
// adjustment, a masked curve (table 1), a darkening step and a brightness-contrast row.
#include "filters/colour/xriseinstagrammodified.h"
#include "filters/colour/xriseinstagram_hsv.h"
#include "filters/common/xshadertexts.h"

// Recolours a pixel by using its grey level to pick a tint, soft-lighting the tint in at 0.7, then
// passing the result through per-channel curves and the HSV adjustment. A mask in the second table
// then decides how strongly a further curve darkens the pixel, and a scale and a contrast row
// finish it. The steps feed one another, so their order is part of the look.
const char* g_szRiseinstagramModifiedFilter_VSCode = VYR_VS_OVERLAY;
const char* g_szRiseinstagramModifiedFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
// Row r of nine is read at r / 8: 0.75 * 9 = 6.75 falls in row 6. With mask a = 0, k equals c and
// the 0.1 / 0.9 mix leaves c unchanged.
const char* g_szRiseinstagramModifiedFilter_FSCode =
    VYR_GLSL_VIBRANCE_SOFTLIGHT
    VYR_GLSL_RISE_HSVADJUST
    "vec3 T3(vec3 c, float row)\n"
    "{\n"
    "    return vec3(texture2D(sampler2DEffectTable, vec2(c.r, row)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.g, row)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.b, row)).r);\n"
    "}\n"
    "vec4 RiseinstagramModified(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    float gray = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;\n"
    "    vec3 M = vec3(texture2D(sampler2DEffectTable, vec2(gray, 0.0)).r,\n"
    "                  texture2D(sampler2DEffectTable, vec2(gray, 0.125)).r,\n"
    "                  texture2D(sampler2DEffectTable, vec2(gray, 0.25)).r);\n"
    "    c = Vibrance_SoftLight(c, M, 0.7);\n"
    "    c = vec3(texture2D(sampler2DEffectTable, vec2(c.r, 0.375)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.b, 0.625)).r);\n"
    "    c = HSVAdjust(c);\n"
    "    vec3 k = T3(c, 0.75);\n"
    "    float a = texture2D(sampler2DEffectTable1, coord).r;\n"
    "    k = clamp(c * (1.0 - a) + a * (c * k), 0.0, 1.0);\n"
    "    c = clamp(0.1 * c + 0.9 * k, 0.0, 1.0);\n"
    "    c = c * 0.9764705882352941;\n"
    "    c = T3(c, 0.875);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(RiseinstagramModified);
