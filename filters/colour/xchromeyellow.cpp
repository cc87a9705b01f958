// ChromeYellow: a warm chrome look: three tone curves, selective colour towards yellow and three
// gamma levels, through a six-row table.
//
// ChromeYellow's table: six rows, three tone curves (rows 0 to 2) and three gamma levels
// (rows 3 to 5), composed through one another.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// ChromeYellow's six table rows.
XRESULT XChromeYellow_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    // Work tables: three curves and three levels.
    uint8_t* A = pWork;
    uint8_t* B = pWork + 1 * XTABLE_ROW_SIZE;
    uint8_t* C = pWork + 2 * XTABLE_ROW_SIZE;
    uint8_t* L1 = pWork + 3 * XTABLE_ROW_SIZE;
    uint8_t* L2 = pWork + 4 * XTABLE_ROW_SIZE;
    uint8_t* L3 = pWork + 5 * XTABLE_ROW_SIZE;

    static const uint8_t ax[] = {0, 57, 116, 255}, ay[] = {0, 42, 140, 255};
    static const uint8_t bx[] = {0, 126, 255}, by[] = {0, 134, 255};
    static const uint8_t cx[] = {0, 46, 111, 255}, cy[] = {0, 39, 105, 255};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(ax, ay, 4, A) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(bx, by, 3, B) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(cx, cy, 4, C) != 0) return XERR_NO_MEMORY;
    // 1/1.02, 1/0.9 and 1/1.09 in single precision.
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, L1, 0.9803921580314636);
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, L2, 1.1111111640930176);
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, L3, 0.9174311757087708);

    for (long j = 0; j < 256; j++) {
        pRows[0 * XTABLE_ROW_SIZE + j] = A[B[j]];
        pRows[1 * XTABLE_ROW_SIZE + j] = A[j];
        pRows[2 * XTABLE_ROW_SIZE + j] = A[C[j]];
        pRows[3 * XTABLE_ROW_SIZE + j] = L1[L2[j]];
        pRows[4 * XTABLE_ROW_SIZE + j] = L1[j];
        pRows[5 * XTABLE_ROW_SIZE + j] = L1[L3[j]];
    }
    return XERR_NONE;
}

// ChromeYellow's shader texts.
const char* g_szChromeYellowFilter_VSCode = VYR_VS_COMMON;
const char* g_szChromeYellowFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szChromeYellowFilter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(g, W2, 0.15)
            VYR_CS_REDUCE(b, W2, 8)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT(r, 12)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.05)
            VYR_CS_ADD(g, W3, 0.04)
            VYR_CS_ADD(b, W3, 0.06)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_ADD(b, 0.04)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "float lookup(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(clamp(v, 0.0, 1.0), row)).r;\n"
    "}\n"
    "vec4 func(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(lookup(colour.r, 0.0), lookup(colour.g, 0.2), lookup(colour.b, 0.4));\n"
    "    c = ColorSelect(c);\n"
    "    c = vec3(lookup(c.r, 0.6), lookup(c.g, 0.8), lookup(c.b, 1.0));\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(func);

// ChromeYellow: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sChromeYellowDesc = {
    "CXChromeYellowRender",
    &g_szChromeYellowFilter_VSCode,
    &g_szChromeYellowFilter_BaseFSCode,
    &g_szChromeYellowFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XCHROMEYELLOW_TABLE_ROWS, XCHROMEYELLOW_WORK_BYTES, XChromeYellow_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXChromeYellowRender, s_sChromeYellowDesc)
VYR_DEFINE_FILTER_SHELL(ChromeYellow);
