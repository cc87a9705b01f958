// Filter1995: a faded film look: lifted shadows, selective colour with a third of the colour kept,
// a pulled-down ceiling and per-channel colour-balance rows; never below 30/255.
//
// Filter1995's table: three rows, the colour-balance rows of red, green and blue each looked up
// through a light level stretch.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Filter1995's three table rows.
XRESULT XFilter1995_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* cb = pWork;                              // red, green, blue rows
    uint8_t* level = pWork + 3 * XTABLE_ROW_SIZE;
    static const int white[3] = {0, 0, 0}, middle[3] = {0, 9, -1}, black[3] = {0, -1, 0};
    // The builder fails only without memory for its work area.
    if (XSundryUtil_MCreateColorBalanceTable(white, middle, black, 0, cb) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, level, 1.0101009607315063);  // 1/0.99, single
    for (long k = 0; k < 3; k++)
        for (long j = 0; j < 256; j++)
            pRows[k * XTABLE_ROW_SIZE + j] = level[cb[k * XTABLE_ROW_SIZE + j]];
    return XERR_NONE;
}

// Filter1995's shader texts.
const char* g_szFilter1995Filter_VSCode = VYR_VS_COMMON;
const char* g_szFilter1995Filter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szFilter1995Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.06)
            VYR_CS_ADD(g, W1, 0.32)
            VYR_CS_ADD(b, W1, 0.32)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_ADD(r, W1, 1.0)
            VYR_CS_ADD(g, W1, 1.0)
            VYR_CS_ADD(b, W1, 0.4)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_ADD(r, W2, 1.0)
            VYR_CS_ADD(g, W2, 0.25)
            VYR_CS_FLOOR_REDUCE(b, W2, 20)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 20)
            VYR_CS_ADD(g, W1, 0.7)
            VYR_CS_REDUCE(b, W1, 80)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT(r, 65)
            VYR_CS_WHITES_ADD(g, 0.45)
            VYR_CS_WHITES_LIFT(b, 32)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.24)
            VYR_CS_ADD(g, W3, 0.28)
            VYR_CS_ADD(b, W3, 0.28)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 9)
            VYR_CS_BLACKS_SCALE(g, 2)
            VYR_CS_BLACKS_SCALE(b, 11)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 filter1995(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    vec3 m = max(vec3(26.0, 49.0, 8.0) / 255.0, c);\n"
    "    c = clamp(mix(c, m, 0.3), 0.0, 1.0);\n"
    "    c = clamp(mix(ColorSelect(c), c, 0.3), 0.0, 1.0);\n"
    "    m = min(vec3(205.0, 225.0, 243.0) / 255.0, c);\n"
    "    c = clamp(mix(c, m, 0.8), 0.0, 1.0);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    c = clamp(c, 0.117647058, 1.0);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(filter1995);

// Filter1995: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sFilter1995Desc = {
    "CXFilter1995Render",
    &g_szFilter1995Filter_VSCode,
    &g_szFilter1995Filter_BaseFSCode,
    &g_szFilter1995Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XFILTER1995_TABLE_ROWS, XFILTER1995_WORK_BYTES, XFilter1995_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    XPROGRAMTABLE_TRACE_NO_COSTTIME,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXFilter1995Render, s_sFilter1995Desc)
VYR_DEFINE_FILTER_SHELL(Filter1995);
