// GoldenTime: a warm golden grade; noise, brightness and contrast, two selective-colour steps
// and colour balance through a five-row table, then a weak multiply with orange.
//
// GoldenTime's table: five rows (brightness and contrast; red, green and blue colour balance; a
// fifth row that stays zero and is never read).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// GoldenTime's five table rows.
XRESULT XGoldenTime_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    XSundryUtil_MCreateBrightnessContrastTable(23, -33, pRows);
    static const int kWhite[3] = {0, 0, 0}, kMiddle[3] = {21, 2, -27}, kBlack[3] = {0, 0, 0};
    // Red, green and blue rows straight into rows 1 to 3; the builder fails only without memory.
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, pRows + 1 * XTABLE_ROW_SIZE);
    return res == 0 ? XERR_NONE : XERR_NO_MEMORY;
}

// GoldenTime's shader texts.
const char* g_szGoldenTimeFilter_VSCode = VYR_VS_COMMON;
const char* g_szGoldenTimeFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szGoldenTimeFilter_FSCode =
    VYR_GLSL_RANDOM_NOISE(0.235294)
    VYR_GLSL_COLORSELECT_TERMS
    // The first selective colour, on the 0..255 scale.
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(r, W1, 44)
            VYR_CS_REDUCE(g, W1, 13)
            VYR_CS_ADD(b, W1, 0.17)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_FLOOR_REDUCE(r, W2, 21)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_ADD(r, W1, 0.68)
            VYR_CS_REDUCE(g, W1, 34)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE_255
    // The second selective colour: groups and channel values from this colour, the primary
    // weight W1 kept from the first one.
    "vec3 GoldenTimeSecondSelect(vec3 c, float W1)\n"
    "{\n"
    "    float mx = max(max(c.r, c.g), c.b);\n"
    "    vec3 N = 255.0 - c;\n"
    "    vec3 delta = vec3(0.0);\n"
    "    if (c.b == mx) {\n"
    "        delta.r += CS_add(N.r, W1, 0.94);\n"
    "        delta.g += CS_add(N.g, W1, 0.94);\n"
    "        delta.b += CS_add(N.b, W1, 0.94);\n"
    "    }\n"
    "    if (c.r < 128.0 && c.g < 128.0 && c.b < 128.0) {\n"
    "        float Dg = CS_D(c.g);\n"
    "        delta.r += CS_blacksAdd(c.r, mx, 0.12);\n"
    "        delta.b += CS_blacksAdd(c.b, mx, 0.12);\n"
    "        delta.g += CS_blacksScale(c.g, mx, 18.0, Dg, CS_Q(Dg));\n"
    "    }\n"
    "    return clamp(c + delta, 0.0, 255.0);\n"
    "}\n"
    "float GoldenTimeRow(float v, float row)\n"
    "{\n"
    "    return clamp(texture2D(sampler2DEffectTable, vec2(v, row)).r, 0.0, 1.0);\n"
    "}\n"
    "vec4 GoldenTime(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = colour.rgb + randomNoise(coordinate);\n"
    "    c = vec3(GoldenTimeRow(c.r, 0.0), GoldenTimeRow(c.g, 0.0), GoldenTimeRow(c.b, 0.0));\n"
    "    vec3 V = clamp(c * 255.0, 0.0, 255.0);\n"
    "    float mx = max(max(V.r, V.g), V.b);\n"
    "    float mn = min(min(V.r, V.g), V.b);\n"
    "    float W1 = mx - (V.r + V.g + V.b - mn - mx);\n"
    "    V = ColorSelect(V);\n"
    "    c = clamp(V / 256.0, 0.0, 1.0);\n"
    "    c = vec3(GoldenTimeRow(c.r, 0.25), GoldenTimeRow(c.g, 0.5), GoldenTimeRow(c.b, 0.75));\n"
    "    V = clamp(c * 255.0, 0.0, 255.0);\n"
    "    V = GoldenTimeSecondSelect(V, W1);\n"
    // A multiply with (240, 120, 0) at 0.2.
    "    V = clamp(0.2 * V * vec3(240.0, 120.0, 0.0) * 0.0039215686 + 0.8 * V, 0.0, 255.0);\n"
    "    return vec4(clamp(V * 0.00390625, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_MAIN(GoldenTime);

// GoldenTime: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sGoldenTimeDesc = {
    "CXGoldenTimeRender",
    &g_szGoldenTimeFilter_VSCode,
    &g_szGoldenTimeFilter_BaseFSCode,
    &g_szGoldenTimeFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XGOLDENTIME_TABLE_ROWS, XGOLDENTIME_WORK_BYTES, XGoldenTime_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXGoldenTimeRender, s_sGoldenTimeDesc)
VYR_DEFINE_FILTER_SHELL(GoldenTime);
