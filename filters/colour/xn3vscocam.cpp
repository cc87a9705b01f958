// N3vscocam: a faded film look through three long composed rows.
//
// N3vscocam's table: three rows (red, green, blue), each a long composition of curves, levels,
// a brightness row, a rounded doubled-value blend and an output step per channel. N3VsInit
// composes its rows from the same pieces.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xcurverows.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xplatform.h"

// N3vscocam's three table rows.
namespace {

// Built in this order; the first that fails ends the build.
const XCurvePoints<5> kCurves[7] = {
    {4, {0, 51, 143, 242}, {0, 44, 162, 255}},             // C1
    {4, {0, 95, 161, 250}, {0, 85, 165, 255}},             // C2
    {3, {8, 125, 255}, {0, 122, 255}},                     // C3
    {5, {0, 55, 84, 160, 255}, {0, 61, 92, 175, 249}},     // C4
    {3, {0, 120, 255}, {0, 132, 255}},                     // C5
    {2, {0, 250}, {0, 255}},                               // C6
    {2, {0, 255}, {7, 255}},                               // C7
};

}  // namespace

void XN3vscocam_BuildLevels(uint8_t* pL0, uint8_t* pL1, uint8_t* pL2, uint8_t* pL3) {
    XSundryUtil_MCreateLevelTable(0, 255, 26, 234, pL0, 1.2048193216323853);
    XSundryUtil_MCreateLevelTable(0, 245, 7, 245, pL1, 1.3333333730697632);
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, pL2, 0.9615384936332703);
    XSundryUtil_MCreateLevelTable(20, 250, 0, 255, pL3, 0.8695652484893799);
}

XRESULT XN3vscocam_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* C[7];
    XRESULT res = XTable_BuildCurveRows(kCurves, 7, pWork, C);
    if (res != XERR_NONE) return res;
    uint8_t* L0 = pWork + 7 * XTABLE_ROW_SIZE;
    uint8_t* L1 = pWork + 8 * XTABLE_ROW_SIZE;
    uint8_t* L2 = pWork + 9 * XTABLE_ROW_SIZE;
    uint8_t* L3 = pWork + 10 * XTABLE_ROW_SIZE;
    uint8_t* B = pWork + 11 * XTABLE_ROW_SIZE;
    XN3vscocam_BuildLevels(L0, L1, L2, L3);
    XSundryUtil_MCreateBrightnessContrastTable(3, 0, B);
    const uint8_t *C1 = C[0], *C2 = C[1], *C3 = C[2], *C4 = C[3], *C5 = C[4], *C6 = C[5], *C7 = C[6];

    for (long j = 0; j < 256; j++) {
        pRows[0 * XTABLE_ROW_SIZE + j] =
            (uint8_t)XN3vscocam_OutRed(C1[C2[XN3vscocam_Blend(B[L0[L1[C4[C5[j]]]]])]]);
        pRows[1 * XTABLE_ROW_SIZE + j] = (uint8_t)XN3vscocam_OutGreen(C1[XN3vscocam_Blend(B[L0[L2[C4[C6[j]]]]])]);
        pRows[2 * XTABLE_ROW_SIZE + j] =
            (uint8_t)XN3vscocam_OutBlue(C1[C3[XN3vscocam_Blend(B[L0[L3[C4[C7[j]]]]])]]);
    }
    return XERR_NONE;
}

// N3vscocam's shader texts.
const char* g_szN3vscocamFilter_VSCode = VYR_VS_COMMON;
const char* g_szN3vscocamFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szN3vscocamFilter_FSCode =
    "vec4 N3vscocam(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(N3vscocam);

// N3vscocam: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sN3vscocamDesc = {
    "CXN3vscocamRender",
    &g_szN3vscocamFilter_VSCode,
    &g_szN3vscocamFilter_BaseFSCode,
    &g_szN3vscocamFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XN3VSCOCAM_TABLE_ROWS, XN3VSCOCAM_WORK_BYTES, XN3vscocam_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    // The constant block stays zero: handed to the pass every frame, read by no uniform.
    XCONSTANTS_PASSED,
    nullptr,
    0,
};

CXN3vscocamRender::CXN3vscocamRender() : CXProgramTableRender(&s_sN3vscocamDesc) {}
CXN3vscocamRender::~CXN3vscocamRender() {}

XRESULT CXN3vscocamRender::DestroyGlResource() {
    CXProgramTableRender::DestroyGlResource();
    return XERR_NONE;
}

XRESULT CXN3vscocamRender::ResetGlResource() {
    CXProgramTableRender::ResetGlResource();
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(N3vscocam);
