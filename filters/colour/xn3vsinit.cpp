// N3VsInit: a film look; three composed rows, a hue-range HSV step with a hue turn, and a shared
// brightness row.
//
// N3VsInit's table: five rows (red, green, blue as N3vscocam's without its brightness row and
// with a curve of its own; a shared row for every channel after the hue-range step; a fifth row
// that stays zero and is never read).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xcurverows.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// N3VsInit's table rows.
namespace {

// C1 to C8 in build order; C4 is this filter's own.
const XCurvePoints<4> kCurves[8] = {
    {4, {0, 51, 143, 242}, {0, 44, 162, 255}},  // C1
    {4, {0, 95, 161, 250}, {0, 85, 165, 255}},  // C2
    {3, {8, 125, 255}, {0, 122, 255}},          // C3
    {4, {0, 51, 160, 255}, {0, 46, 175, 249}},  // C4'
    {3, {0, 120, 255}, {0, 132, 255}},          // C5
    {2, {0, 250}, {0, 255}},                    // C6
    {2, {0, 255}, {7, 255}},                    // C7
    {3, {0, 197, 255}, {0, 202, 255}},          // C8
};

}  // namespace

XRESULT XN3VsInit_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* C[8];
    XRESULT res = XTable_BuildCurveRows(kCurves, 8, pWork, C);
    if (res != XERR_NONE) return res;
    uint8_t* L0 = pWork + 8 * XTABLE_ROW_SIZE;
    uint8_t* L1 = pWork + 9 * XTABLE_ROW_SIZE;
    uint8_t* L2 = pWork + 10 * XTABLE_ROW_SIZE;
    uint8_t* L3 = pWork + 11 * XTABLE_ROW_SIZE;
    uint8_t* L4 = pWork + 12 * XTABLE_ROW_SIZE;
    XN3vscocam_BuildLevels(L0, L1, L2, L3);
    XSundryUtil_MCreateLevelTable(0, 255, 10, 255, L4, 1.0);
    uint8_t* B = pWork + 13 * XTABLE_ROW_SIZE;
    XSundryUtil_MCreateBrightnessContrastTable(-5, 10, B);
    const uint8_t *C1 = C[0], *C2 = C[1], *C3 = C[2], *C4 = C[3], *C5 = C[4], *C6 = C[5], *C7 = C[6], *C8 = C[7];

    for (long j = 0; j < 256; j++) {
        pRows[0 * XTABLE_ROW_SIZE + j] = (uint8_t)XN3vscocam_OutRed(C1[C2[XN3vscocam_Blend(L0[L1[C4[C5[j]]]])]]);
        pRows[1 * XTABLE_ROW_SIZE + j] = (uint8_t)XN3vscocam_OutGreen(C1[XN3vscocam_Blend(L0[L2[C4[C6[j]]]])]);
        pRows[2 * XTABLE_ROW_SIZE + j] = (uint8_t)XN3vscocam_OutBlue(C1[C3[XN3vscocam_Blend(L0[L3[C4[C7[j]]]])]]);
        pRows[3 * XTABLE_ROW_SIZE + j] = B[L4[C8[j]]];
    }
    return XERR_NONE;
}

// N3VsInit's shader texts.
const char* g_szN3VsInitFilter_VSCode = VYR_VS_COMMON;
const char* g_szN3VsInitFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szN3VsInitFilter_FSCode =
    VYR_GLSL_HSV_FAMILY
    // Saturation lowered (less for the reds and yellows), then the hue turned back by two degrees
    // and by up to two more in the reds. No lightness step.
    "vec3 HSVAdjust(vec3 colour)\n"
    "{\n"
    "    vec3 c = colour * 255.0;\n"
    "    vec3 hsv = HSVAdjust_GetHSV(c);\n"
    "    float ds = -0.2 + HSVAdjust_GetDelta(hsv.x, 0.2, " VYR_GLSL_HSV_RANGE_RED ")\n"
    "             + HSVAdjust_GetDelta(hsv.x, 0.1, " VYR_GLSL_HSV_RANGE_YELLOW ");\n"
    "    if (ds != 0.0) {\n"
    "        c = HSVAdjust_Saturation(c, ds);\n"
    "        hsv = HSVAdjust_GetHSV(c);\n"
    "    }\n"
    "    float dh = -2.0 + floor(HSVAdjust_GetDelta(hsv.x, -2.0, " VYR_GLSL_HSV_RANGE_RED "));\n"
    "    if (dh != 0.0) {\n"
    "        hsv.x = mod(hsv.x + dh + 360.0, 360.0);\n"
    "        c = HSVAdjust_HSVToRGB(c, hsv);\n"
    "    }\n"
    "    return clamp(c * 0.0039215686, 0.0, 1.0);\n"
    "}\n"
    "vec4 n3vscocaminitial(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.25)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 0.5)).r;\n"
    "    c = HSVAdjust(c);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.75)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.75)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.75)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(n3vscocaminitial);

// N3VsInit: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sN3VsInitDesc = {
    "CXN3VsInitRender",
    &g_szN3VsInitFilter_VSCode,
    &g_szN3VsInitFilter_BaseFSCode,
    &g_szN3VsInitFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XN3VSINIT_TABLE_ROWS, XN3VSINIT_WORK_BYTES, XN3VsInit_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXN3VsInitRender, s_sN3VsInitDesc)
VYR_DEFINE_FILTER_SHELL(N3VsInit);
