// BlackWhiteVantu: a six-weight black-and-white mix through a tone curve and a level row.
//
// BlackWhiteVantu's table: three equal rows, a seven-point tone curve looked up through a level
// row that darkens the top.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// BlackWhiteVantu's three table rows.
XRESULT XBlackWhiteVantu_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* curve = pWork;
    uint8_t* level = pWork + XTABLE_ROW_SIZE;
    static const uint8_t cx[] = {0, 46, 85, 123, 153, 185, 255}, cy[] = {11, 51, 93, 142, 174, 209, 255};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(cx, cy, 7, curve) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateLevelTable(0, 255, 0, 235, level, 0.7692307692307692);  // 1/1.3
    for (long r = 0; r < XBLACKWHITEVANTU_TABLE_ROWS; r++)
        for (long j = 0; j < 256; j++) pRows[r * XTABLE_ROW_SIZE + j] = level[curve[j]];
    return XERR_NONE;
}

// BlackWhiteVantu's shader texts.
const char* g_szBlackWhiteVantuFilter_VSCode = VYR_VS_COMMON;
const char* g_szBlackWhiteVantuFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szBlackWhiteVantuFilter_FSCode =
    VYR_GLSL_APPLY_BLACK_AND_WHITE(0.34, 0.90, 0.66, 0.75, 0.10, 0.41)
    "vec4 blackwhitevantu(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float g = ApplyBlackAndWhite(colour.rgb);\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(g, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(g, 0.5)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(g, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(blackwhitevantu);

// BlackWhiteVantu: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sBlackWhiteVantuDesc = {
    "CXBlackWhiteVantuRender",
    &g_szBlackWhiteVantuFilter_VSCode,
    &g_szBlackWhiteVantuFilter_BaseFSCode,
    &g_szBlackWhiteVantuFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XBLACKWHITEVANTU_TABLE_ROWS, XBLACKWHITEVANTU_WORK_BYTES, XBlackWhiteVantu_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhiteVantuRender, s_sBlackWhiteVantuDesc)
VYR_DEFINE_FILTER_SHELL(BlackWhiteVantu);
