// FreshNew: a soft, fresh grade: a tone curve, vibrance taken down, a white-point stretch, per-channel
// curves, selective colour and a final lift, through a six-row table.
//
// FreshNew's table: six rows (row 0 a tone curve for all channels, rows 1 to 3 the red, green
// and blue curves after the white-point stretch, rows 4 and 5 the final lift).
#include "filters/colour/xcolourfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// FreshNew's six table rows.
// The two integer lighten steps of rows 1 to 3.
static long FreshNew_L(long v, long s) {
    long r = (153 * v + ((s * v) >> 8) * 102) >> 8;
    return r > 255 ? 255 : r;
}

static long FreshNew_M(long u) {
    long r = (((220 * u) >> 8) * 178 + 77 * u) >> 8;
    return r > 255 ? 255 : r;
}

// Rows 4 and 5: half of the value blended with its square-root lift of strength k.
static uint8_t FreshNew_Lift(long j, long k) {
    float root = sqrtf((float)(255 * j));
    float lift = (float)k * (root - (float)j);
    double t = (double)j + (double)lift / 256.0;
    long T = (long)(t < 0.0 ? 0.0 : (t > 255.0 ? 255.0 : t));
    return (uint8_t)XTable_Clamp255((127 * j + 128 * T) / 256);
}

XRESULT XFreshNew_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    uint8_t* row3 = pRows + 3 * XTABLE_ROW_SIZE;
    uint8_t* row4 = pRows + 4 * XTABLE_ROW_SIZE;
    uint8_t* row5 = pRows + 5 * XTABLE_ROW_SIZE;
    for (long j = 0; j < 256; j++) {
        row0[j] = XTable_ToByte(255.0 * pow(1.0 - pow((255.0 - j) / 255.0, 2.23), 1.155));
        long g1 = (long)(255.0 * pow(j / 255.0, 1.03092778));
        long g2 = (long)(255.0 * pow(j / 255.0, 0.970000029));
        row1[j] = (uint8_t)XTable_Clamp255(FreshNew_M(FreshNew_L(g1, 241)));
        row2[j] = (uint8_t)XTable_Clamp255(FreshNew_M(FreshNew_L(g2, 253)));
        row3[j] = (uint8_t)XTable_Clamp255(FreshNew_M(FreshNew_L(j, 255)));
        row4[j] = FreshNew_Lift(j, 255);
        row5[j] = FreshNew_Lift(j, 201);
    }
    return XERR_NONE;
}

// FreshNew's shader texts.
const char* g_szFreshNewFilter_VSCode = VYR_VS_COMMON;
const char* g_szFreshNewFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szFreshNewFilter_FSCode =
    VYR_GLSL_ADJUST_VIBRANCE
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(g, W1, 100)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_REDUCE(g, W2, 60)
            VYR_CS_REDUCE(b, W2, 20)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 50)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 6)
            VYR_CS_BLACKS_SCALE(g, 137)
            VYR_CS_BLACKS_SCALE(b, 32)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 freshnew(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r;\n"
    "    c = AdjustVibrance(c, -0.4);\n"
    "    const float white = 250.0 / 255.0;\n"
    "    c.r = (c.r < white) ? clamp(c.r / white, 0.0, 1.0) : 1.0;\n"
    "    c.g = (c.g < white) ? clamp(c.g / white, 0.0, 1.0) : 1.0;\n"
    "    c.b = c.b / 1.0;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.2)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.4)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.6)).r;\n"
    "    c = ColorSelect(c);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.8)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.8)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(freshnew);

// FreshNew: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sFreshNewDesc = {
    "CXFreshNewRender",
    &g_szFreshNewFilter_VSCode,
    &g_szFreshNewFilter_BaseFSCode,
    &g_szFreshNewFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XFRESHNEW_TABLE_ROWS, 0, XFreshNew_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXFreshNewRender, s_sFreshNewDesc)
VYR_DEFINE_FILTER_SHELL(FreshNew);
