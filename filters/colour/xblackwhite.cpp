// BlackWhite: the luma through a quartic tone curve; alpha 1.
//
// BlackWhite's table: one row, a quartic tone curve for the grey value.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// BlackWhite's table row.
XRESULT XBlackWhite_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    for (long i = 0; i < 256; i++) {
        double x = (double)i;
        double v = 9.5124e-8 * x * x * x * x - 6.4552e-5 * x * x * x + 0.0114 * x * x + 0.7012 * x + 1.6202;
        pRows[i] = XTable_ToByte(v);  // 1 at black, 253 at white
    }
    return XERR_NONE;
}

// BlackWhite's shader texts.
const char* g_szBlackWhiteFilter_VSCode = VYR_VS_COMMON;
const char* g_szBlackWhiteFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szBlackWhiteFilter_FSCode =
    "vec4 BlackWhite(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float grey = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;\n"
    "    float t = texture2D(sampler2DEffectTable, vec2(grey, 0.0)).r;\n"
    "    return vec4(t, t, t, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(BlackWhite);

// BlackWhite: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sBlackWhiteDesc = {
    "CXBlackWhiteRender",
    &g_szBlackWhiteFilter_VSCode,
    &g_szBlackWhiteFilter_BaseFSCode,
    &g_szBlackWhiteFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XBLACKWHITE_TABLE_ROWS, 0, XBlackWhite_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhiteRender, s_sBlackWhiteDesc)
VYR_DEFINE_FILTER_SHELL(BlackWhite);
