// Gorgeous: a pink screen fading out towards the right, a level row, bright colours, a lift and
// colour balance through a five-row table.
//
// Gorgeous's table: five rows (a level row, a bright-colours row, then red, green and blue
// colour balance).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Gorgeous's five table rows.
XRESULT XGorgeous_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    // Gamma 1 / 0.79 rounded to single precision.
    XSundryUtil_MCreateLevelTable(26, 255, 0, 255, pRows, 1.2658227682113647);
    XSundryUtil_MCreateBrightColorsTable(75, pRows + 1 * XTABLE_ROW_SIZE);
    static const int kWhite[3] = {0, 0, 0}, kMiddle[3] = {4, -21, 58}, kBlack[3] = {0, 0, 0};
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, pRows + 2 * XTABLE_ROW_SIZE);
    return res == 0 ? XERR_NONE : XERR_NO_MEMORY;
}

// Gorgeous's shader texts.
const char* g_szGorgeousFilter_VSCode = VYR_VS_COMMON;
const char* g_szGorgeousFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szGorgeousFilter_FSCode =
    "vec3 GorgeousRows(vec3 c, float r, float g, float b)\n"
    "{\n"
    "    return clamp(vec3(texture2D(sampler2DEffectTable, vec2(c.r, r)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.g, g)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.b, b)).r), 0.0, 1.0);\n"
    "}\n"
    "vec4 Gorgeous(vec4 colour, vec2 coordinate)\n"
    "{\n"
    // A screen with (225, 23, 61), 0.4 strong at the left edge, gone from x = 0.8 on.
    "    vec3 k = vec3(225.0, 23.0, 61.0) * 0.0039215686;\n"
    "    float a = clamp(0.4 * (1.0 - 1.25 * coordinate.x), 0.0, 1.0);\n"
    "    vec3 c = colour.rgb;\n"
    "    c = clamp(c * (1.0 - a) + (1.0 - clamp((1.0 - c) * (1.0 - k), 0.0, 1.0)) * a, 0.0, 1.0);\n"
    "    c = GorgeousRows(c, 0.0, 0.0, 0.0);\n"
    "    c = GorgeousRows(c, 0.25, 0.25, 0.25);\n"
    "    c = c + (1.0 - c) * 0.22;\n"
    "    c = GorgeousRows(c, 0.5, 0.75, 1.0);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Gorgeous);

// Gorgeous: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sGorgeousDesc = {
    "CXGorgeousRender",
    &g_szGorgeousFilter_VSCode,
    &g_szGorgeousFilter_BaseFSCode,
    &g_szGorgeousFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XGORGEOUS_TABLE_ROWS, XGORGEOUS_WORK_BYTES, XGorgeous_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXGorgeousRender, s_sGorgeousDesc)
VYR_DEFINE_FILTER_SHELL(Gorgeous);
