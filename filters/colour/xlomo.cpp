// Lomo: a blue-yellow shift, halved saturation and a strong linear contrast through a three-row
// table.
//
// Lomo's table: three identical rows of a linear contrast with slope 1434/1024.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Lomo's table rows, in 10-bit fixed point.
void XLomo_BuildContrastRow(uint8_t* pRow) {
    for (long j = 0; j < 256; j++) {
        long v = (1434 * (j + 255) - 397263) >> 10;
        pRow[j] = (uint8_t)XTable_Clamp255(v);
    }
}

XRESULT XLomo_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    for (long r = 0; r < XLOMO_TABLE_ROWS; r++) XLomo_BuildContrastRow(pRows + r * XTABLE_ROW_SIZE);
    return XERR_NONE;
}

// Lomo's shader texts.
const char* g_szLomoFilter_VSCode = VYR_VS_COMMON;
const char* g_szLomoFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szLomoFilter_FSCode =
    VYR_GLSL_LOMO_SHIFT_HALF_SATURATION
    "vec4 Lomo(vec4 colour)\n"
    "{\n"
    "    vec3 c = LomoShiftHalfSaturation(colour.rgb);\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    VYR_FS_MAIN_COLOUR(Lomo);

// Lomo: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sLomoDesc = {
    "CXLomoRender",
    &g_szLomoFilter_VSCode,
    &g_szLomoFilter_BaseFSCode,
    &g_szLomoFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XLOMO_TABLE_ROWS, XLOMO_WORK_BYTES, XLomo_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXLomoRender, s_sLomoDesc)
VYR_DEFINE_FILTER_SHELL(Lomo);
