// JovT02's shader texts.
#include "filters/colour/xjovt02.h"
#include "filters/common/xshadertexts.h"

// Assembles the fragment text from shared GLSL pieces and two functions of its own. Each pixel
// passes through the opening curves, ColorSelect, HSVAdjust, AdjustVibrance and the closing curve,
// in that order; every step works on the result of the one before, so moving one changes the look.
// The helpers stand ahead of the functions that call them, as GLSL requires.
const char* g_szJovT02Filter_VSCode = VYR_VS_COMMON;
const char* g_szJovT02Filter_BaseFSCode = VYR_FS_BASE_COMMON;
// Row coordinates 0.0, 0.5 and 1.0 fall in rows 0, 1 and 2 of the three-row table. In HSVAdjust
// both deltas are taken from the unturned hue and then added. floor rounds them down to whole
// degrees, so -1.2 turns by -2. A hue of 2 with a turn of -3 wraps to 359, and a zero turn skips
// the conversion back to RGB.
const char* g_szJovT02Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.03)
            VYR_CS_REDUCE(b, W1, 3)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(g, W2, 0.08)
            VYR_CS_REDUCE(b, W2, 1)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD(b, 0.04)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.04)
            VYR_CS_ADD(b, W3, 0.03)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 8)
            VYR_CS_BLACKS_SCALE(g, 6)
            VYR_CS_BLACKS_SCALE(b, 14)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    VYR_GLSL_HSV_GETHSV
    VYR_GLSL_HSV_GETDELTA
    VYR_GLSL_HSV_TORGB
    // Reds turned 3 degrees and yellows 4 degrees toward red; no lightness or saturation step.
    "vec3 HSVAdjust(vec3 colour)\n"
    "{\n"
    "    vec3 X = colour * 255.0;\n"
    "    vec3 hsv = HSVAdjust_GetHSV(X);\n"
    "    float dh = floor(HSVAdjust_GetDelta(hsv.x, -3.0, " VYR_GLSL_HSV_RANGE_RED "))\n"
    "             + floor(HSVAdjust_GetDelta(hsv.x, -4.0, " VYR_GLSL_HSV_RANGE_YELLOW "));\n"
    "    if (dh != 0.0) {\n"
    "        hsv.x = mod(hsv.x + dh + 360.0, 360.0);\n"
    "        X = HSVAdjust_HSVToRGB(X, hsv);\n"
    "    }\n"
    "    return clamp(X / 255.0, 0.0, 1.0);\n"
    "}\n"
    VYR_GLSL_ADJUST_VIBRANCE
    "vec4 JovT02(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 0.5)).r;\n"
    "    c = ColorSelect(c);\n"
    "    c = HSVAdjust(c);\n"
    "    c = AdjustVibrance(c, -0.15);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 1.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 1.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(JovT02);
