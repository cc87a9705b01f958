// Riseinstagram's shader texts: a soft-light tint, three curve rows, the HSV adjustment, a
// brightness-contrast row, three masks (bands of table 1) and a colour-balance row.
#include "filters/colour/xriseinstagram.h"
#include "filters/colour/xriseinstagram_hsv.h"
#include "filters/common/xshadertexts.h"

// Tints the colour, sends it through the tone rows and the HSV step, then blends in three masks
// before a last row and a slight desaturation. Row coordinates are the row number divided by 8, so
// 0.375 means row 3 and 0.625 row 5. T3 reads one row for all three channels, while the first
// lookup uses a separate row for each.
const char* g_szRiseinstagramFilter_VSCode = VYR_VS_OVERLAY;
const char* g_szRiseinstagramFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
// The tint moves from (208, 188, 164) for dark pixels to (205, 211, 105) for bright ones. Each
// mask squeezes coord.y into a quarter of table 1 and adds 0, 0.25 or 0.5 to choose its band. k is
// looked up again for the second mask because the first has changed c. Where the first mask is 1,
// the result is 0.1 * c + 0.9 * c * k.
const char* g_szRiseinstagramFilter_FSCode =
    VYR_GLSL_VIBRANCE_SOFTLIGHT
    VYR_GLSL_OVERLAY_PIXEL
    VYR_GLSL_SATURATION_LINEAR
    VYR_GLSL_RISE_HSVADJUST
    "vec3 T3(vec3 c, float row)\n"
    "{\n"
    "    return vec3(texture2D(sampler2DEffectTable, vec2(c.r, row)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.g, row)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.b, row)).r);\n"
    "}\n"
    "vec4 riseinstagram(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    float lum = dot(c, vec3(0.2125, 0.7154, 0.0721));\n"
    "    vec3 M = mix(vec3(208.0, 188.0, 164.0) / 255.0, vec3(205.0, 211.0, 105.0) / 255.0, lum);\n"
    "    c = Vibrance_SoftLight(c, M, 0.7);\n"
    "    c = vec3(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.g, 0.125)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.b, 0.25)).r);\n"
    "    c = HSVAdjust(c);\n"
    "    c = T3(c, 0.5);\n"
    "    vec3 k = T3(c, 0.375);\n"
    "    float a = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.25)).r;\n"
    "    k = mix(c, c * k, a);\n"
    "    c = mix(c, k, 0.9);\n"
    "    k = T3(c, 0.375);\n"
    "    a = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.25 + 0.25)).r;\n"
    "    c = mix(c, c * k, a);\n"
    "    a = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.25 + 0.5)).r;\n"
    "    vec3 K = vec3(105.0, 73.0, 153.0) / 255.0;\n"
    "    vec3 o = vec3(overlayPixel(K.r, c.r), overlayPixel(K.g, c.g), overlayPixel(K.b, c.b));\n"
    "    c = mix(c, o, a);\n"
    "    c = T3(c, 0.625);\n"
    "    c = Saturation(c, -0.09);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(riseinstagram);
