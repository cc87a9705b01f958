// N3VsInit's shader texts.
#include "filters/colour/xn3vsinit.h"
#include "filters/common/xshadertexts.h"

// Sends each channel through its own table row, changes saturation and hue on the combined colour,
// then sends all three channels through one common row. Five rows put the heights 0.25, 0.5 and
// 0.75 inside rows 1, 2 and 3, as 0.25 * 5 = 1.25; four rows would put them on row edges.
const char* g_szN3VsInitFilter_VSCode = VYR_VS_COMMON;
const char* g_szN3VsInitFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// HSV is read again after the saturation step because the hue step converts back from it. floor
// turns a part of a degree into a whole one: -0.3 becomes -1, so dh is -3 and hue 1 wraps to 1 - 3
// + 360 = 358.
const char* g_szN3VsInitFilter_FSCode =
    VYR_GLSL_HSV_FAMILY
    // Saturation lowered (less for the reds and yellows), then the hue turned back by two degrees
    // and by up to two more in the reds. No lightness step.
    "vec3 HSVAdjust(vec3 colour)\n"
    "{\n"
    "    vec3 c = colour * 255.0;\n"
    "    vec3 hsv = HSVAdjust_GetHSV(c);\n"
    "    float ds = -0.2 + HSVAdjust_GetDelta(hsv.x, 0.2, " VYR_GLSL_HSV_RANGE_RED ")\n"
    "             + HSVAdjust_GetDelta(hsv.x, 0.1, " VYR_GLSL_HSV_RANGE_YELLOW ");\n"
    "    if (ds != 0.0) {\n"
    "        c = HSVAdjust_Saturation(c, ds);\n"
    "        hsv = HSVAdjust_GetHSV(c);\n"
    "    }\n"
    "    float dh = -2.0 + floor(HSVAdjust_GetDelta(hsv.x, -2.0, " VYR_GLSL_HSV_RANGE_RED "));\n"
    "    if (dh != 0.0) {\n"
    "        hsv.x = mod(hsv.x + dh + 360.0, 360.0);\n"
    "        c = HSVAdjust_HSVToRGB(c, hsv);\n"
    "    }\n"
    "    return clamp(c * 0.0039215686, 0.0, 1.0);\n"
    "}\n"
    "vec4 n3vscocaminitial(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.25)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 0.5)).r;\n"
    "    c = HSVAdjust(c);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.75)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.75)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.75)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(n3vscocaminitial);
