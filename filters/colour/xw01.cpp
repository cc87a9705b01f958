// W01: channel curves through a master curve, selective colour, then colour balance.
//
// W01's table: six rows (red, green and blue curves through a master curve; the colour-balance
// rows of red, green and blue).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// W01's six table rows.
XRESULT XW01_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    // The four work slices lie end to end: CR at 0, CG at 256, CB at 512 and M at 768, ending at
    // byte 1024, which is exactly XW01_WORK_BYTES. Another curve here needs that size raised too.
    uint8_t* CR = pWork;
    uint8_t* CG = pWork + XTABLE_ROW_SIZE;
    uint8_t* CB = pWork + 2 * XTABLE_ROW_SIZE;
    uint8_t* M = pWork + 3 * XTABLE_ROW_SIZE;
    // Each x/y pair lists control points with x ascending, and the count passed to the builder
    // must match the array length. Red, green and blue lift black to 17, 16 and 20; only green
    // also lowers white, to 247.
    static const uint8_t rx[] = {0, 255}, ry[] = {17, 255};
    static const uint8_t gx[] = {0, 255}, gy[] = {16, 247};
    static const uint8_t bx[] = {0, 255}, by[] = {20, 255};
    // Shared by the three channels: black rises to 11, 46 stays put and white drops to 243.
    static const uint8_t mx[] = {0, 46, 204, 255}, my[] = {11, 46, 206, 243};
    // The curve and colour-balance builders fail only without memory for their work buffers.
    if (XSundryUtil_MCreateCurveTable(rx, ry, 2, CR) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(gx, gy, 2, CG) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(bx, by, 2, CB) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(mx, my, 4, M) != 0) return XERR_NO_MEMORY;
    static const int white[3] = {3, 0, -13}, middle[3] = {0, 0, 0}, black[3] = {0, 0, 0};
    // This one call fills rows 3, 4 and 5; the loop below covers just rows 0 to 2.
    if (XSundryUtil_MCreateColorBalanceTable(white, middle, black, 1, pRows + 3 * XTABLE_ROW_SIZE) != 0)
        return XERR_NO_MEMORY;
    // The channel curve comes first and its output indexes the master; swapping them gives other
    // values. With curves that meet their end points, red at i = 255 gives CR = 255, then M = 243.
    // Rows 0 to 2 are written only here, so an earlier return leaves them untouched.
    for (long i = 0; i < 256; i++) {
        pRows[i] = M[CR[i]];
        pRows[XTABLE_ROW_SIZE + i] = M[CG[i]];
        pRows[2 * XTABLE_ROW_SIZE + i] = M[CB[i]];
    }
    return XERR_NONE;
}

// W01's shader texts.
const char* g_szW01Filter_VSCode = VYR_VS_COMMON;
const char* g_szW01Filter_BaseFSCode = VYR_FS_BASE_COMMON;
// The second texture coordinate is row / 5, so 0.0, 0.2 and on to 1.0 name rows 0 to 5; changing
// XW01_TABLE_ROWS means changing these too. ColorSelect takes the whole colour between the two
// sets of lookups, so the curves and the colour balance cannot be folded into one row per channel.
const char* g_szW01Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(g, W1, 0.12)
            VYR_CS_REDUCE(b, W1, 11)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 1)
            VYR_CS_FLOOR_REDUCE(g, W1, 5)
            VYR_CS_ADD(b, W1, 0.15)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_FLOOR_REDUCE(r, W2, 20)
            VYR_CS_FLOOR_REDUCE(g, W2, 3)
            VYR_CS_FLOOR_REDUCE(b, W2, 2)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 39)
            VYR_CS_REDUCE(g, W1, 6)
            VYR_CS_REDUCE(b, W1, 39)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD(r, 0.14)
            VYR_CS_WHITES_ADD(g, 0.2)
            VYR_CS_WHITES_ADD(b, 0.08)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.02)
            VYR_CS_REDUCE(g, W3, 7)
            VYR_CS_REDUCE(b, W3, 5)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 51)
            VYR_CS_BLACKS_SCALE(g, 6)
            VYR_CS_BLACKS_ADD(b, 0.04)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 W01(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.2)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 0.4)).r;\n"
    "    c = ColorSelect(c);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.6)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.8)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(W01);

// W01: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sW01Desc = {
    "CXW01Render",
    &g_szW01Filter_VSCode,
    &g_szW01Filter_BaseFSCode,
    &g_szW01Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XW01_TABLE_ROWS, XW01_WORK_BYTES, XW01_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXW01Render, s_sW01Desc)
VYR_DEFINE_FILTER_SHELL(W01);
