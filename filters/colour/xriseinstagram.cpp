// Riseinstagram: a soft-light tint, curve and level rows, an HSV adjustment and three masks in
// bands of one image (resource file "RiseInstagram_Mask_567.data"); the input's alpha.
//
// Riseinstagram's tone table: nine rows.
//   0, 1, 2  red, green, blue: a curve pair and two level rows each (L1[Lk[C1[Ck[i]]]])
//   3        curve (0, 0), (126, 94), (255, 250)
//   4        brightness -4, contrast 5
//   5, 6, 7  a colour balance per channel, then the row 8 curve (only row 5 is read)
//   8        curve (0, 0), (138, 145), (255, 255)
// The four curves C1 to C4 are shared with RiseinstagramModified.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xoverlayimage.h"
#include "filters/common/xriseinstagram_hsv.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Riseinstagram's nine rows.
namespace {
struct RiseCurve {
    int count;
    unsigned char xs[5];
    unsigned char ys[5];
};
const RiseCurve kRiseCurves[4] = {
    {4, {9, 80, 180, 255}, {0, 51, 182, 255}},             // C1
    {5, {0, 60, 114, 171, 255}, {6, 68, 135, 187, 255}},   // C2
    {4, {0, 54, 129, 255}, {0, 50, 139, 255}},             // C3
    {4, {0, 126, 190, 247}, {36, 146, 191, 255}},          // C4
};
struct RiseLevel {
    unsigned char inBlack, inWhite, outBlack, outWhite;
    float gamma;  // a single-precision constant, widened to double for the builder
};
const RiseLevel kRiseLevels[4] = {
    {12, 255, 5, 247, 0.970873833f},  // L1
    {0, 255, 8, 252, 0.917431176f},   // L2
    {8, 255, 0, 252, 0.806451619f},   // L3
    {0, 255, 10, 248, 0.952381015f},  // L4
};
const RiseCurve kRow3 = {3, {0, 126, 255}, {0, 94, 250}};
const RiseCurve kRow8 = {3, {0, 138, 255}, {0, 145, 255}};

long Curve(RiseCurve c, uint8_t* pRow) { return XSundryUtil_MCreateCurveTable(c.xs, c.ys, c.count, pRow); }
}  // namespace

long XRiseinstagram_BuildCurves(uint8_t* pCurves) {
    if (!pCurves) return -1;
    for (int k = 0; k < 4; k++)
        if (Curve(kRiseCurves[k], pCurves + k * XTABLE_ROW_SIZE) != 0) return -1;
    return 0;
}

XRESULT XRiseinstagram_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* C = pWork + XRISEINSTAGRAM_WORK_CURVES;
    uint8_t* L = pWork + XRISEINSTAGRAM_WORK_LEVELS;
    if (XRiseinstagram_BuildCurves(C) != 0) return -1;
    for (int k = 0; k < 4; k++) {
        const RiseLevel& l = kRiseLevels[k];
        if (XSundryUtil_MCreateLevelTable(l.inBlack, l.inWhite, l.outBlack, l.outWhite, L + k * XTABLE_ROW_SIZE,
                                          (double)l.gamma) != 0)
            return -1;
    }
    const uint8_t* C1 = C;
    const uint8_t* L1 = L;
    // Rows 0 to 2: L1[Lk[C1[Ck[i]]]] with k = 2, 3, 4.
    for (int r = 0; r < 3; r++) {
        const uint8_t* Ck = C + (r + 1) * XTABLE_ROW_SIZE;
        const uint8_t* Lk = L + (r + 1) * XTABLE_ROW_SIZE;
        uint8_t* row = pRows + r * XTABLE_ROW_SIZE;
        for (int i = 0; i < 256; i++) row[i] = L1[Lk[C1[Ck[i]]]];
    }
    if (Curve(kRow3, pRows + 3 * XTABLE_ROW_SIZE) != 0) return -1;
    if (XSundryUtil_MCreateBrightnessContrastTable(-4, 5, pRows + 4 * XTABLE_ROW_SIZE) != 0) return -1;
    uint8_t* C6 = pRows + 8 * XTABLE_ROW_SIZE;
    if (Curve(kRow8, C6) != 0) return -1;
    static const int kWhite[3] = {2, -2, 0}, kMiddle[3] = {11, 3, -5}, kBlack[3] = {-4, 5, 6};
    uint8_t* K = pRows + 5 * XTABLE_ROW_SIZE;  // rows 5 to 7: the balance, then through C6
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 0, K);
    if (res != 0) return res;
    for (int i = 0; i < 3 * XTABLE_ROW_SIZE; i++) K[i] = C6[K[i]];
    return XERR_NONE;
}

// Riseinstagram's shader texts: a soft-light tint, three curve rows, the HSV adjustment, a
// brightness-contrast row, three masks (bands of table 1) and a colour-balance row.
const char* g_szRiseinstagramFilter_VSCode = VYR_VS_OVERLAY;
const char* g_szRiseinstagramFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szRiseinstagramFilter_FSCode =
    VYR_GLSL_VIBRANCE_SOFTLIGHT
    VYR_GLSL_OVERLAY_PIXEL
    VYR_GLSL_SATURATION_LINEAR
    VYR_GLSL_RISE_HSVADJUST
    "vec3 T3(vec3 c, float row)\n"
    "{\n"
    "    return vec3(texture2D(sampler2DEffectTable, vec2(c.r, row)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.g, row)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.b, row)).r);\n"
    "}\n"
    "vec4 riseinstagram(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    float lum = dot(c, vec3(0.2125, 0.7154, 0.0721));\n"
    "    vec3 M = mix(vec3(208.0, 188.0, 164.0) / 255.0, vec3(205.0, 211.0, 105.0) / 255.0, lum);\n"
    "    c = Vibrance_SoftLight(c, M, 0.7);\n"
    "    c = vec3(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.g, 0.125)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.b, 0.25)).r);\n"
    "    c = HSVAdjust(c);\n"
    "    c = T3(c, 0.5);\n"
    "    vec3 k = T3(c, 0.375);\n"
    "    float a = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.25)).r;\n"
    "    k = mix(c, c * k, a);\n"
    "    c = mix(c, k, 0.9);\n"
    "    k = T3(c, 0.375);\n"
    "    a = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.25 + 0.25)).r;\n"
    "    c = mix(c, c * k, a);\n"
    "    a = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.25 + 0.5)).r;\n"
    "    vec3 K = vec3(105.0, 73.0, 153.0) / 255.0;\n"
    "    vec3 o = vec3(overlayPixel(K.r, c.r), overlayPixel(K.g, c.g), overlayPixel(K.b, c.b));\n"
    "    c = mix(c, o, a);\n"
    "    c = T3(c, 0.625);\n"
    "    c = Saturation(c, -0.09);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(riseinstagram);

// Riseinstagram: the renderer's descriptor, its table hooks and the filter shell.
// Table 1: three masks in bands of a quarter of the height.
static XRESULT Riseinstagram_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "RiseInstagram_Mask_567.data", XOVERLAY_NOUNS_PNG);
}

static const _tag_XProgramTableDesc s_sRiseinstagramDesc = {
    "CXRiseinstagramRender",
    &g_szRiseinstagramFilter_VSCode,
    &g_szRiseinstagramFilter_BaseFSCode,
    &g_szRiseinstagramFilter_FSCode,
    2,
    {{XTABLE_KIND_ROWS, XRISEINSTAGRAM_TABLE_ROWS, XRISEINSTAGRAM_WORK_BYTES, XRiseinstagram_BuildTableRows, nullptr, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, Riseinstagram_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,  // the block stays zero: the fragment text reads none of it
    nullptr,
    XPROGRAMTABLE_TRACE_FINISHED_AFTER_ALL,  // once the mask image is read too
};

VYR_DEFINE_RESDIR_TABLE_RENDER(CXRiseinstagramRender, s_sRiseinstagramDesc)
VYR_DEFINE_FILTER_SHELL(Riseinstagram);
