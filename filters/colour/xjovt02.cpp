// JovT02: composed curves, selective colour, a hue shift of reds and yellows, less vibrance and a
// final curve.
//
// JovT02's table: three rows (two composed curves for red, one curve for green and blue, and a
// final curve for every channel).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// JovT02's three table rows.
XRESULT XJovT02_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* P = pWork;
    uint8_t* Q = pWork + XTABLE_ROW_SIZE;
    static const uint8_t px[] = {0, 58, 176, 255}, py[] = {24, 93, 211, 250};
    static const uint8_t qx[] = {0, 222, 255}, qy[] = {9, 224, 255};
    static const uint8_t sx[] = {0, 66, 255}, sy[] = {0, 71, 255};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(px, py, 4, P) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(qx, qy, 3, Q) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(sx, sy, 3, pRows + 2 * XTABLE_ROW_SIZE) != 0) return XERR_NO_MEMORY;
    for (long i = 0; i < 256; i++) {
        pRows[i] = P[Q[i]];
        pRows[XTABLE_ROW_SIZE + i] = P[i];
    }
    return XERR_NONE;
}

// JovT02's shader texts.
const char* g_szJovT02Filter_VSCode = VYR_VS_COMMON;
const char* g_szJovT02Filter_BaseFSCode = VYR_FS_BASE_COMMON;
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

// JovT02: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sJovT02Desc = {
    "CXJovT02Render",
    &g_szJovT02Filter_VSCode,
    &g_szJovT02Filter_BaseFSCode,
    &g_szJovT02Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XJOVT02_TABLE_ROWS, XJOVT02_WORK_BYTES, XJovT02_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXJovT02Render, s_sJovT02Desc)
VYR_DEFINE_FILTER_SHELL(JovT02);
