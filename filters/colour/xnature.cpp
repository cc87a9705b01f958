// Nature: brighter greens and softened blues; gamma rows, a brightness-and-contrast row, a small
// saturation lift and a selective step for blue-dominant colours.
//
// Nature's table: four rows (a brightness-and-contrast row read by every channel last; a
// gamma row each for red, green and blue).
#include "filters/colour/xcolourfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Nature's four table rows, computed in place.
XRESULT XNature_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    // Brightness 42: the first exponent 1 + 42 * 0.76 / 50, the second written as 1.1008; then a
    // contrast step with factor -2013 in 20-bit fixed point about 128.
    const double g1 = 42 * 0.76 / 50 + 1;
    const double g2 = 1.1008;
    uint8_t* row0 = pRows;
    for (long k = 0; k < 256; k++) {
        double x = (255 - k) / 255.0;
        double inner = fma(-pow(x, g1), 255.0, 255.0);
        long y = (long)(int32_t)(pow(inner / 255.0, g2) * 255.0);
        if (y < 0) {
            row0[k] = 0;
        } else if (y > 255) {
            row0[k] = 255;
        } else {
            int32_t q = (int32_t)(y <= 128 ? y * (y - 128) : (y - 128) * (255 - y));
            long v = y + (long)((q * -2013) >> 20);
            row0[k] = (uint8_t)(v > 255 ? 255 : v);
        }
    }
    for (long k = 0; k < 256; k++) {
        pRows[1 * XTABLE_ROW_SIZE + k] = XTable_ToByte(pow(k / 255.0, 0.976) * 255.0);
        pRows[2 * XTABLE_ROW_SIZE + k] = XTable_ToByte(pow(k / 255.0, 0.976) * 255.0);
        pRows[3 * XTABLE_ROW_SIZE + k] = XTable_ToByte(pow(k / 255.0, 1.0245901639344261) * 255.0);
    }
    return XERR_NONE;
}

// Nature's shader texts.
const char* g_szNatureFilter_VSCode = VYR_VS_COMMON;
const char* g_szNatureFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szNatureFilter_FSCode =
    "vec3 NatureRows(vec3 c, float r, float g, float b)\n"
    "{\n"
    "    return clamp(vec3(texture2D(sampler2DEffectTable, vec2(c.r, r)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.g, g)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.b, b)).r), 0.0, 1.0);\n"
    "}\n"
    // The selective step of the blue-dominant colours, one channel (K its percentage).
    "float NatureBlues(float c, float K, float w)\n"
    "{\n"
    "    float E = (c < 255.0) ? 100.0 * c / (255.0 - c) : 25400.0;\n"
    "    float P = (c < 128.0) ? c : 255.0 - c;\n"
    "    return -P * w * min(K, E) * 0.00390625 / (clamp(E, 0.0, 100.0) + 1.0);\n"
    "}\n"
    "vec4 Nature(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = NatureRows(colour.rgb, 0.33, 0.66, 1.0);\n"
    "    c = NatureRows(c, 0.0, 0.0, 0.0);\n"
    "    vec3 V = clamp(c * 255.0, 0.0, 255.0);\n"
    "    float mx = max(max(V.r, V.g), V.b);\n"
    "    float mn = min(min(V.r, V.g), V.b);\n"
    "    float L = (mn + mx) / 2.0;\n"
    "    V = clamp(V + (V - L) * 0.0498046875, 0.0, 255.0);\n"
    "    mx = max(max(V.r, V.g), V.b);\n"
    "    mn = min(min(V.r, V.g), V.b);\n"
    "    float md = V.r + V.g + V.b - mn - mx;\n"
    "    vec3 delta = vec3(0.0);\n"
    "    if (V.b == mx) {\n"
    "        delta.r = NatureBlues(V.r, 27.0, mx - md);\n"
    "        delta.g = NatureBlues(V.g, 68.0, mx - md);\n"
    "        delta.b = NatureBlues(V.b, 29.0, mx - md);\n"
    "    }\n"
    "    V = clamp(V + delta, 0.0, 255.0);\n"
    "    return vec4(clamp(V * 0.0039215686, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Nature);

// Nature: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sNatureDesc = {
    "CXNatureRender",
    &g_szNatureFilter_VSCode,
    &g_szNatureFilter_BaseFSCode,
    &g_szNatureFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XNATURE_TABLE_ROWS, XNATURE_WORK_BYTES, XNature_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXNatureRender::CXNatureRender() : CXProgramTableRender(&s_sNatureDesc) {}
CXNatureRender::~CXNatureRender() {}

XRESULT CXNatureRender::DestroyGlResource() {
    CXProgramTableRender::DestroyGlResource();
    return XERR_NONE;
}

XRESULT CXNatureRender::ResetGlResource() {
    CXProgramTableRender::ResetGlResource();
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Nature);
