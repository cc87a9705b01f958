// N1Vs: a soft film look; six composed rows around a hue-range HSV step; alpha 1 (the output
// alpha is the level).
//
// N1Vs's table: six rows (red, green, blue before the hue-range step; red, green, blue after
// it), each a composition of levels, curves, a doubled-value blend and colour balance.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xcurverows.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// N1Vs's six table rows.
namespace {

const XCurvePoints<4> kCurves[7] = {
    {4, {0, 51, 160, 255}, {0, 47, 175, 249}},  // C1
    {2, {0, 250}, {0, 255}},                    // C2
    {3, {0, 131, 255}, {0, 127, 255}},          // C3
    {4, {0, 73, 157, 243}, {0, 73, 167, 255}},  // C4
    {3, {0, 95, 250}, {0, 92, 255}},            // C5
    {2, {4, 250}, {0, 255}},                    // C6
    {2, {8, 255}, {0, 255}},                    // C7
};

}  // namespace

XRESULT XN1Vs_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* C[7];
    XRESULT res = XTable_BuildCurveRows(kCurves, 7, pWork, C);
    if (res != XERR_NONE) return res;
    uint8_t* L[5];
    for (int k = 0; k < 5; k++) L[k] = pWork + (7 + k) * XTABLE_ROW_SIZE;
    XSundryUtil_MCreateLevelTable(0, 255, 5, 248, L[0], 1.0526316165924072);
    XSundryUtil_MCreateLevelTable(10, 255, 0, 255, L[1], 0.9259259104728699);
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, L[2], 0.9803921580314636);
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, L[3], 0.8695652484893799);
    XSundryUtil_MCreateLevelTable(0, 255, 5, 255, L[4], 0.9523810148239136);
    uint8_t* CB = pWork + 12 * XTABLE_ROW_SIZE;
    static const int kWhite[3] = {-2, -4, -1}, kMiddle[3] = {1, 0, 2}, kBlack[3] = {-2, -1, 1};
    if (XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 0, CB) != 0) return XERR_NO_MEMORY;
    const uint8_t* CBr = CB;
    const uint8_t* CBg = CB + XTABLE_ROW_SIZE;
    const uint8_t* CBb = CB + 2 * XTABLE_ROW_SIZE;
    const uint8_t *C1 = C[0], *C2 = C[1], *C3 = C[2], *C4 = C[3], *C5 = C[4], *C6 = C[5], *C7 = C[6];
    const uint8_t *L1 = L[0], *L2 = L[1], *L3 = L[2], *L4 = L[3], *L5 = L[4];

    for (long j = 0; j < 256; j++) {
        pRows[0 * XTABLE_ROW_SIZE + j] = C1[L1[L2[j]]];
        pRows[1 * XTABLE_ROW_SIZE + j] = C1[C2[L1[L3[j]]]];
        pRows[2 * XTABLE_ROW_SIZE + j] = C1[C3[L1[L4[j]]]];
        pRows[3 * XTABLE_ROW_SIZE + j] = CBr[L5[XN1Vs_Blend(C4[C5[j]])]];
        pRows[4 * XTABLE_ROW_SIZE + j] = CBg[L5[XN1Vs_Blend(C4[C6[j]])]];
        pRows[5 * XTABLE_ROW_SIZE + j] = CBb[L5[XN1Vs_Blend(C4[C7[j]])]];
    }
    return XERR_NONE;
}

// N1Vs's shader texts.
const char* g_szN1VsFilter_VSCode = VYR_VS_COMMON;
const char* g_szN1VsFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szN1VsFilter_FSCode =
    VYR_GLSL_HSV_FAMILY
    // Lightness of the reds always lifted, then saturation: the saturation delta plus more for
    // the reds and less for the cyans. No hue step, no value lift.
    "vec3 HSVAdjust(vec3 colour, float hueDelta, float satDelta, float valueDelta)\n"
    "{\n"
    "    vec3 c = colour * 255.0;\n"
    "    vec3 hsv = HSVAdjust_GetHSV(c);\n"
    "    float dl = 0.0 - HSVAdjust_GetDelta(hsv.x, -0.25, " VYR_GLSL_HSV_RANGE_RED ");\n"
    "    if (dl != 0.0) {\n"
    "        c = HSVAdjust_Lightness(c, dl);\n"
    "        hsv = HSVAdjust_GetHSV(c);\n"
    "    }\n"
    "    if (satDelta != 0.0) {\n"
    "        float ds = satDelta + HSVAdjust_GetDelta(hsv.x, 0.24, " VYR_GLSL_HSV_RANGE_RED ")\n"
    "                 + HSVAdjust_GetDelta(hsv.x, -0.25, " VYR_GLSL_HSV_RANGE_CYAN ");\n"
    "        if (ds != 0.0)\n"
    "            c = HSVAdjust_Saturation(c, ds);\n"
    "    }\n"
    "    return clamp(c * 0.0039215686, 0.0, 1.0);\n"
    "}\n"
    "float N1VsRow(float v, float row)\n"
    "{\n"
    "    return clamp(texture2D(sampler2DEffectTable, vec2(v, row / 5.0)).r, 0.0, 1.0);\n"
    "}\n"
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = vec3(N1VsRow(colour.r, 0.0), N1VsRow(colour.g, 1.0), N1VsRow(colour.b, 2.0));\n"
    "    c = HSVAdjust(c, 0.0, -0.1, 0.0);\n"
    "    c = vec3(N1VsRow(c.r, 3.0), N1VsRow(c.g, 4.0), N1VsRow(c.b, 5.0));\n"
    "    return vec4(c, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(func);

// N1Vs: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sN1VsDesc = {
    "CXN1VsRender",
    &g_szN1VsFilter_VSCode,
    &g_szN1VsFilter_BaseFSCode,
    &g_szN1VsFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XN1VS_TABLE_ROWS, XN1VS_WORK_BYTES, XN1Vs_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXN1VsRender, s_sN1VsDesc)
VYR_DEFINE_FILTER_SHELL(N1Vs);
