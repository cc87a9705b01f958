// BlackWhiteA: a six-weight black-and-white mix through a spline and a gamma row, half mixed
// with the source colour.
//
// BlackWhiteA's table: five rows (a natural cubic spline through four points, a gamma row with
// clipped ends, and three identity rows).
#include "filters/colour/xcolourfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// BlackWhiteA's five table rows.
// Row 0: the natural cubic spline through (0, 4), (101, 96), (195, 187), (255, 255), solved and
// evaluated in single precision.
static void BlackWhiteA_Spline(uint8_t* row) {
    const long xs[4] = {0, 101, 195, 255};
    const float ys[4] = {4.0f, 96.0f, 187.0f, 255.0f};
    const float h[3] = {101.0f, 94.0f, 60.0f};
    float s[3];
    for (int k = 0; k < 3; k++) s[k] = (ys[k + 1] - ys[k]) / h[k];
    const float a = h[1] / (h[1] + h[2]);
    const float b = h[1] / (h[0] + h[1]);
    const float d1 = 6.0f * (s[1] - s[0]) / 195.0f;
    const float d2 = 6.0f * (s[2] - s[1]) / 154.0f;
    float M[4];
    M[0] = 0.0f;
    M[3] = 0.0f;
    M[2] = (d2 - (a / 2.0f) * d1) / (2.0f - (a / 2.0f) * b);
    M[1] = (d1 - b * M[2]) / 2.0f;
    for (int k = 0; k < 3; k++) {
        const float slope = s[k] - (M[k] / 3.0f + M[k + 1] / 6.0f) * h[k];
        for (long t = 0; t < xs[k + 1] - xs[k]; t++) {
            const float ft = (float)t;
            float v = ys[k] + slope * ft + (M[k] / 2.0f) * ft * ft + (M[k + 1] - M[k]) * ft * ft * ft / (6.0f * h[k]);
            row[xs[k] + t] = XTable_ToByte((double)v);
        }
    }
    row[255] = 255;
}

XRESULT XBlackWhiteA_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    BlackWhiteA_Spline(pRows);
    uint8_t* row1 = pRows + XTABLE_ROW_SIZE;
    for (long i = 0; i < 256; i++) {
        if (i <= 2)
            row1[i] = 0;
        else if (i >= 244)
            row1[i] = 255;
        else
            row1[i] = XTable_ToByte(255.0 * pow((double)(i - 3) / 241.0, 1.0526315789473684));  // 1/0.95
        for (long r = 2; r < 5; r++) pRows[r * XTABLE_ROW_SIZE + i] = (uint8_t)i;
    }
    return XERR_NONE;
}

// BlackWhiteA's shader texts.
const char* g_szBlackWhiteAFilter_VSCode = VYR_VS_COMMON;
const char* g_szBlackWhiteAFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szBlackWhiteAFilter_FSCode =
    VYR_GLSL_APPLY_BLACK_AND_WHITE(0.52, 1.17, 0.7, 0.94, 0.28, 0.96)
    "vec4 BlackWhiteA(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float g = ApplyBlackAndWhite(colour.rgb);\n"
    "    g = texture2D(sampler2DEffectTable, vec2(g, 0.0)).r;\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(g, 0.5)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(g, 0.75)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(g, 1.0)).r;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.25)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.25)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.25)).r;\n"
    "    c = 0.5 * c + 0.5 * colour.rgb;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(BlackWhiteA);

// BlackWhiteA: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sBlackWhiteADesc = {
    "CXBlackWhiteARender",
    &g_szBlackWhiteAFilter_VSCode,
    &g_szBlackWhiteAFilter_BaseFSCode,
    &g_szBlackWhiteAFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XBLACKWHITEA_TABLE_ROWS, 0, XBlackWhiteA_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhiteARender, s_sBlackWhiteADesc)
VYR_DEFINE_FILTER_SHELL(BlackWhiteA);
