// Vintage: one fixed-point curve per channel (piecewise cubic for red and green, a lifted line
// for blue).
//
// Vintage's table: three rows in 20-bit fixed point, piecewise cubic for red and green, a
// straight line for blue.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Vintage's three table rows, integer arithmetic only.
// clip[v + 256] clamps v in -256..511 to a byte; values outside that are held to it first.
static uint8_t Vintage_Clip(const uint8_t* clip, int64_t v) {
    if (v < -256) v = -256;
    if (v > 511) v = 511;
    return clip[v + 256];
}

XRESULT XVintage_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* clip = pWork;
    XSundryUtil_CreateClipTable(clip);
    uint8_t* red = pRows;
    uint8_t* green = pRows + XTABLE_ROW_SIZE;
    uint8_t* blue = pRows + 2 * XTABLE_ROW_SIZE;
    for (int64_t i = 0; i < 256; i++) {
        // The segments start at 56 (red at 80), 213 (red at 192), 37 (green at 67) and 201
        // (green at 181), times 2^20 in the constants.
        int64_t r, g;
        if (i < 80) {
            r = (508235 * i + 35 * i * i * i) >> 20;
        } else if (i < 192) {
            int64_t t = i - 80;
            r = (58720256 + 1185538 * t + 8466 * t * t - 52 * t * t * t) >> 20;
        } else {
            int64_t u = i - 192;
            r = (223346688 + 1090335 * u - 9316 * u * u + 49 * u * u * u) >> 20;
        }
        if (i < 67) {
            g = (342774 * i + 52 * i * i * i) >> 20;
        } else if (i < 181) {
            int64_t t = i - 67;
            g = (38797312 + 1051644 * t + 10580 * t * t - 57 * t * t * t) >> 20;
        } else {
            int64_t u = i - 181;
            g = (210763776 + 1216005 * u - 9138 * u * u + 41 * u * u * u) >> 20;
        }
        red[i] = Vintage_Clip(clip, r);
        green[i] = Vintage_Clip(clip, g);
        blue[i] = Vintage_Clip(clip, ((185 * i) >> 8) + 19);
    }
    return XERR_NONE;
}

// Vintage's shader texts.
const char* g_szVintageFilter_VSCode = VYR_VS_COMMON;
const char* g_szVintageFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szVintageFilter_FSCode =
    "vec4 Vintage(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Vintage);

// Vintage: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sVintageDesc = {
    "CXVintageRender",
    &g_szVintageFilter_VSCode,
    &g_szVintageFilter_BaseFSCode,
    &g_szVintageFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XVINTAGE_TABLE_ROWS, XVINTAGE_WORK_BYTES, XVintage_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXVintageRender, s_sVintageDesc)
VYR_DEFINE_FILTER_SHELL(Vintage);
