// NewColorBoots: warmer reds, brightness and a red colour balance through a five-row table.
//
// NewColorBoots's table: five rows (brightness; red, green and blue colour balance; a fifth row
// that stays zero and is never read).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xplatform.h"

// NewColorBoots's five table rows.
XRESULT XNewColorBoots_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    XSundryUtil_MCreateBrightnessContrastTable(29, 0, pRows);
    static const int kWhite[3] = {0, 0, 0}, kMiddle[3] = {27, 0, 0}, kBlack[3] = {0, 0, 0};
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, pRows + 1 * XTABLE_ROW_SIZE);
    return res == 0 ? XERR_NONE : XERR_NO_MEMORY;  // the builder fails only without memory
}

// NewColorBoots's shader texts.
const char* g_szNewColorBootsFilter_VSCode = VYR_VS_COMMON;
const char* g_szNewColorBootsFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szNewColorBootsFilter_FSCode =
    "vec3 NewColorBootsRows(vec3 c, float r, float g, float b)\n"
    "{\n"
    "    return clamp(vec3(texture2D(sampler2DEffectTable, vec2(c.r, r)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.g, g)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.b, b)).r), 0.0, 1.0);\n"
    "}\n"
    "vec4 NewColorBoots(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 V = clamp(colour.rgb * 255.0, 0.0, 255.0);\n"
    "    float mx = max(max(V.r, V.g), V.b);\n"
    "    float mn = min(min(V.r, V.g), V.b);\n"
    "    vec3 delta = vec3(0.0);\n"
    // Reds: green and blue added by the primary weight.
    "    if (V.r == mx) {\n"
    "        float W1 = mx - (V.r + V.g + V.b - mn - mx);\n"
    "        delta = (255.0 - V) * W1 * 0.00390625 * vec3(0.0, 0.07, 0.03);\n"
    "    }\n"
    "    V = clamp(V + delta, 0.0, 255.0);\n"
    "    vec3 c = clamp(V * 0.00390625, 0.0, 1.0);\n"
    "    c = NewColorBootsRows(c, 0.0, 0.0, 0.0);\n"
    "    c = NewColorBootsRows(c, 0.25, 0.5, 0.75);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(NewColorBoots);

// NewColorBoots: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sNewColorBootsDesc = {
    "CXNewColorBootsRender",
    &g_szNewColorBootsFilter_VSCode,
    &g_szNewColorBootsFilter_BaseFSCode,
    &g_szNewColorBootsFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XNEWCOLORBOOTS_TABLE_ROWS, XNEWCOLORBOOTS_WORK_BYTES, XNewColorBoots_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXNewColorBootsRender::CXNewColorBootsRender() : CXProgramTableRender(&s_sNewColorBootsDesc) {}
CXNewColorBootsRender::~CXNewColorBootsRender() {}

XRESULT CXNewColorBootsRender::DestroyGlResource() {
    CXProgramTableRender::DestroyGlResource();
    return XERR_NONE;
}

XRESULT CXNewColorBootsRender::ResetGlResource() {
    CXProgramTableRender::ResetGlResource();
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(NewColorBoots);
