// SmallFresh: a light, fresh grade: a fine noise, a soft-light and a hard-light blend with
// constant colours, a hue turn of 8 degrees and a lift, then three tone rows.
//
// SmallFresh's table: three rows, row c = Lv(B(C3(Cc(j)))) for red, green and blue, with the
// tone curves C0 = curve((0, 0), (142, 127), (255, 255)), C1 = curve((0, 0), (164, 161),
// (255, 255)), C2 = curve((0, 0), (156, 159), (255, 255)), C3 = curve((0, 0), (120, 127),
// (255, 255)), B = brightness-contrast (0, 30) and Lv = level(57, 255, 0, 255, 0.7936508...).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// SmallFresh's three table rows.
XRESULT XSmallFresh_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* C[4] = {pWork, pWork + XTABLE_ROW_SIZE, pWork + 2 * XTABLE_ROW_SIZE, pWork + 3 * XTABLE_ROW_SIZE};
    uint8_t* B = pWork + 4 * XTABLE_ROW_SIZE;
    uint8_t* Lv = pWork + 5 * XTABLE_ROW_SIZE;
    static const uint8_t kYs[4] = {127, 161, 159, 127};
    static const uint8_t kXs[4] = {142, 164, 156, 120};
    for (long i = 0; i < 4; i++) {
        const uint8_t xs[3] = {0, kXs[i], 255}, ys[3] = {0, kYs[i], 255};
        // The curve builder fails only without memory for its work buffer.
        if (XSundryUtil_MCreateCurveTable(xs, ys, 3, C[i]) != 0) return XERR_NO_MEMORY;
    }
    if (XSundryUtil_MCreateBrightnessContrastTable(0, 30, B) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateLevelTable(57, 255, 0, 255, Lv, XSMALLFRESH_LEVEL_GAMMA);
    for (long c = 0; c < 3; c++)
        for (long j = 0; j < 256; j++) pRows[c * XTABLE_ROW_SIZE + j] = Lv[B[C[3][C[c][j]]]];
    return XERR_NONE;
}

// SmallFresh's shader texts.
const char* g_szSmallFreshFilter_VSCode = VYR_VS_COMMON;
// The mediump base text, at full precision where the GPU has it: at half precision the grain's
// fract(43758.5 * sin(...)) has no fraction left (the product is a multiple of 16 or 32), so the
// per-pixel noise would fall to one constant offset.
const char* g_szSmallFreshFilter_BaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform float fCoverOpacity;\n"
    VYR_FS_DECL_TABLE0 VYR_FS_DECL_EFFECT_PARAM;
const char* g_szSmallFreshFilter_FSCode =
    VYR_GLSL_RANDOM_NOISE(0.07843137)
    // A hue turn of 8 degrees in integer-like HSV on the 0..255 scale: saturation 0..255, hue in
    // whole degrees; the hue's sixth (kk, from a whole number of degrees) and the degrees within
    // it (ff) select the corner.
    "vec3 HueAdjust(vec3 V)\n"
    "{\n"
    "    float mx = max(max(V.r, V.g), V.b);\n"
    "    float mn = min(min(V.r, V.g), V.b);\n"
    "    float value = mx;\n"
    "    float S = 0.0;\n"
    "    if (mx != 0.0)\n"
    "        S = clamp(floor((mx - mn) * 256.0 / mx), 0.0, 255.0);\n"
    "    float hue = 0.0;\n"
    "    if (mx != mn) {\n"
    "        float f = (S != 0.0) ? 1.0 / (mx - mn) : 1.0;\n"
    "        float h;\n"
    "        if (V.r == mx)\n"
    "            h = (V.g - V.b) * f;\n"
    "        else if (V.g == mx)\n"
    "            h = 2.0 + (V.b - V.r) * f;\n"
    "        else\n"
    "            h = 4.0 + (V.r - V.g) * f;\n"
    "        hue = floor(60.0 * h);\n"
    "        if (hue < 0.0)\n"
    "            hue += 360.0;\n"
    "    }\n"
    "    hue += 8.0;\n"
    "    if (hue >= 360.0)\n"
    "        hue -= 360.0;\n"
    "    float kk = floor((hue + 0.5) / 60.0);\n"
    "    float ff = floor(hue - 60.0 * kk + 0.5);\n"
    "    float p = floor(clamp(value * (255.0 - S) / 256.0, 0.0, 255.0));\n"
    "    float t = floor(clamp(value * (255.0 - S * (1.0 - ff / 60.0)) / 256.0, 0.0, 255.0));\n"
    "    float q = floor(clamp(value * (255.0 - S * ff / 60.0) / 256.0, 0.0, 255.0));\n"
    "    if (kk < 0.5)\n"
    "        return vec3(value, t, p);\n"
    "    if (kk < 1.5)\n"
    "        return vec3(q, value, p);\n"
    "    if (kk < 2.5)\n"
    "        return vec3(p, value, t);\n"
    "    if (kk < 3.5)\n"
    "        return vec3(p, q, value);\n"
    "    if (kk < 4.5)\n"
    "        return vec3(t, p, value);\n"
    "    return vec3(value, p, q);\n"
    "}\n"
    "vec4 SmallFresh(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = colour.rgb + vec3(randomNoise(coordinate));\n"
    // Soft light with (38, 224, 248) at weight 0.23 (red in the square form, green and blue in
    // the root form; the root of a value the noise took below 0 is taken as 0).
    "    vec3 k1 = vec3(38.0, 224.0, 248.0) * 0.0039215686;\n"
    "    vec3 t;\n"
    "    t.r = clamp((2.0 * k1.r - 1.0) * c.r * (1.0 - c.r) + c.r, 0.0, 1.0);\n"
    "    vec2 gb = c.gb;\n"
    "    t.gb = clamp((2.0 * k1.gb - 1.0) * (sqrt(max(gb, 0.0)) - gb) + gb, 0.0, 1.0);\n"
    "    c = clamp(c * 0.77 + t * 0.23, 0.0, 1.0);\n"
    // Hard light with (170, 206, 222) at weight 0.3.
    "    vec3 k2 = vec3(170.0, 206.0, 222.0) * 0.0039215686;\n"
    "    t = clamp(1.0 - 2.0 * (1.0 - c) * (1.0 - k2), 0.0, 1.0);\n"
    "    c = clamp(c * 0.7 + t * 0.3, 0.0, 1.0);\n"
    "    vec3 V = clamp(c * 255.0, 0.0, 255.0);\n"
    "    V = HueAdjust(V);\n"
    "    V = clamp(V + (255.0 - V) * 0.09, 0.0, 255.0);\n"
    "    c = clamp(V * 0.00390625, 0.0, 1.0);\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r, 0.0, 1.0);\n"
    "    c.g = clamp(texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r, 0.0, 1.0);\n"
    "    c.b = clamp(texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r, 0.0, 1.0);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(SmallFresh);

// SmallFresh: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sSmallFreshDesc = {
    "CXSmallFreshRender",
    &g_szSmallFreshFilter_VSCode,
    &g_szSmallFreshFilter_BaseFSCode,
    &g_szSmallFreshFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XSMALLFRESH_TABLE_ROWS, XSMALLFRESH_WORK_BYTES, XSmallFresh_BuildTableRows, nullptr, nullptr, 0,
      nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXSmallFreshRender, s_sSmallFreshDesc)
VYR_DEFINE_FILTER_SHELL(SmallFresh);
