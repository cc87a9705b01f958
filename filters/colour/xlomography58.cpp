// Lomography58: a screen lift, selective colour, colour-balance rows and a soft-light mask with
// alpha (resource file "Lomo58Mask.data"); the input's alpha.
//
// Lomography58's tone table: six rows. Rows 0 to 2 a colour balance (red, green, blue); rows 3 to
// 5 a curve followed by a second colour balance, per channel.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xoverlayimage.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Lomography58's six rows.
XRESULT XLomography58_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    static const int kWhite1[3] = {8, -11, 9}, kMiddle1[3] = {-10, -9, -15}, kBlack1[3] = {0, 0, 0};
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite1, kMiddle1, kBlack1, 1, pRows);
    if (res != 0) return res;

    static const unsigned char kXs[3] = {0, 171, 255}, kYs[3] = {0, 175, 255};
    uint8_t* P = pWork + XLOMOGRAPHY58_WORK_CURVE;
    uint8_t* B = pWork + XLOMOGRAPHY58_WORK_BALANCE;
    if (XSundryUtil_MCreateCurveTable(kXs, kYs, 3, P) != 0) return -1;
    static const int kZero[3] = {0, 0, 0}, kBlack2[3] = {0, 3, -3};
    res = XSundryUtil_MCreateColorBalanceTable(kZero, kZero, kBlack2, 0, B);
    if (res != 0) return res;

    for (int k = 0; k < 3; k++) {
        uint8_t* row = pRows + (3 + k) * XTABLE_ROW_SIZE;
        const uint8_t* Bk = B + k * XTABLE_ROW_SIZE;
        for (int i = 0; i < 256; i++) row[i] = Bk[P[i]];
    }
    return XERR_NONE;
}

// Lomography58's shader texts: a screen lift, selective colour, the first three tone rows, a
// soft-light mask with alpha (table 1), and the last three tone rows.
const char* g_szLomography58Filter_VSCode = VYR_VS_OVERLAY;
const char* g_szLomography58Filter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szLomography58Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(r, W1, 13)
            VYR_CS_REDUCE(g, W1, 4)
            VYR_CS_ADD(b, W1, 0.19)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(r, W2, 1)
            VYR_CS_ADD(b, W2, 1)
            VYR_CS_REDUCE(g, W2, 94)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 2)
            VYR_CS_REDUCE(g, W1, 300)
            VYR_CS_REDUCE(b, W1, 100)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD_NO_FLOOR(r, 0.42)
            VYR_CS_WHITES_ADD_NO_FLOOR(g, 0.02)
            VYR_CS_WHITES_ADD_NO_FLOOR(b, 0.58)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_REDUCE(r, W3, 87)
            VYR_CS_REDUCE(g, W3, 2)
            VYR_CS_REDUCE(b, W3, 2)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 53)
            VYR_CS_BLACKS_SCALE(g, 21)
            VYR_CS_BLACKS_ADD(b, 1)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "float T(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(clamp(v, 0.0, 1.0), row)).r;\n"
    "}\n"
    "vec4 Lomography58(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    vec3 q = vec3(92.0, 3.0, 0.0) / 255.0;\n"
    "    vec3 screen = clamp(1.0 - (1.0 - q) * (1.0 - c), 0.0, 1.0);\n"
    "    vec3 t = clamp((screen + c) * 0.5, 0.0, 1.0);\n"
    "    vec3 d = ColorSelect(t);\n"
    "    d = clamp((d + t) * 0.5, 0.0, 1.0);\n"
    "    d = vec3(T(d.r, 0.0), T(d.g, 0.2), T(d.b, 0.4));\n"
    "    vec4 m = clamp(texture2D(sampler2DEffectTable1, coord), 0.0, 1.0);\n"
    "    vec3 e;\n"
    "    e.r = (m.r <= 0.5) ? d.r * (1.0 - d.r) : sqrt(d.r) - d.r;\n"
    "    e.g = (m.g <= 0.5) ? d.g * (1.0 - d.g) : sqrt(d.g) - d.g;\n"
    "    e.b = (m.b <= 0.5) ? d.b * (1.0 - d.b) : sqrt(d.b) - d.b;\n"
    "    vec3 s = (2.0 * m.rgb - 1.0) * e + d;\n"
    "    d = m.a * s + (1.0 - m.a) * d;\n"
    "    d = vec3(T(d.r, 0.6), T(d.g, 0.8), T(d.b, 1.0));\n"
    "    return vec4(d, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Lomography58);

// Lomography58: the renderer's descriptor, its table hooks and the filter shell.
// Table 1: the soft-light mask with alpha.
static XRESULT Lomography58_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "Lomo58Mask.data", XOVERLAY_NOUNS_PNG);
}

static const _tag_XProgramTableDesc s_sLomography58Desc = {
    "CXLomography58Render",
    &g_szLomography58Filter_VSCode,
    &g_szLomography58Filter_BaseFSCode,
    &g_szLomography58Filter_FSCode,
    2,
    {{XTABLE_KIND_ROWS, XLOMOGRAPHY58_TABLE_ROWS, XLOMOGRAPHY58_WORK_BYTES, XLomography58_BuildTableRows, nullptr, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, Lomography58_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,  // the block stays zero: the fragment text reads none of it
    nullptr,
    XPROGRAMTABLE_TRACE_FINISHED_AFTER_ALL,  // once the mask image is read too
};

VYR_DEFINE_RESDIR_TABLE_RENDER(CXLomography58Render, s_sLomography58Desc)
VYR_DEFINE_FILTER_SHELL(Lomography58);
