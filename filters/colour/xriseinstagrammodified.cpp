// RiseinstagramModified: a gradient-map tint, curve rows, an HSV adjustment and one mask (resource
// file "riseinstagram.data"); the input's alpha.
//
// RiseinstagramModified's tone table: nine rows.
//   0, 1, 2  a gradient map from 0xD0BCA4 (position 0) to 0xCDD369 (position 255), red, green, blue
//   3, 4, 5  C1[C2[i]], C1[C3[i]], C1[C4[i]] (Riseinstagram's curves)
//   6        curve (0, 0), (126, 94), (255, 250)
//   7        brightness 0, contrast 10
//   8        zero (never read)
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xoverlayimage.h"
#include "filters/common/xriseinstagram_hsv.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// RiseinstagramModified's nine rows.
XRESULT XRiseinstagramModified_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    static const uint64_t kColours[2] = {0xD0BCA4, 0xCDD369};
    static const unsigned char kPositions[2] = {0, 255};
    if (XSundryUtil_MCreateGradientMapTable(kColours, kPositions, 2, pRows) != 0) return -1;
    if (XRiseinstagram_BuildCurves(pWork) != 0) return -1;
    const uint8_t* C1 = pWork;
    for (int r = 0; r < 3; r++) {
        const uint8_t* Ck = pWork + (r + 1) * XTABLE_ROW_SIZE;
        uint8_t* row = pRows + (3 + r) * XTABLE_ROW_SIZE;
        for (int i = 0; i < 256; i++) row[i] = C1[Ck[i]];
    }
    static const unsigned char kXs[3] = {0, 126, 255}, kYs[3] = {0, 94, 250};
    if (XSundryUtil_MCreateCurveTable(kXs, kYs, 3, pRows + 6 * XTABLE_ROW_SIZE) != 0) return -1;
    if (XSundryUtil_MCreateBrightnessContrastTable(0, 10, pRows + 7 * XTABLE_ROW_SIZE) != 0) return -1;
    return XERR_NONE;
}

// RiseinstagramModified's shader texts: a gradient-map soft-light tint, three curve rows, the HSV
// adjustment, a masked curve (table 1), a darkening step and a brightness-contrast row.
const char* g_szRiseinstagramModifiedFilter_VSCode = VYR_VS_OVERLAY;
const char* g_szRiseinstagramModifiedFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szRiseinstagramModifiedFilter_FSCode =
    VYR_GLSL_VIBRANCE_SOFTLIGHT
    VYR_GLSL_RISE_HSVADJUST
    "vec3 T3(vec3 c, float row)\n"
    "{\n"
    "    return vec3(texture2D(sampler2DEffectTable, vec2(c.r, row)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.g, row)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.b, row)).r);\n"
    "}\n"
    "vec4 RiseinstagramModified(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    float gray = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;\n"
    "    vec3 M = vec3(texture2D(sampler2DEffectTable, vec2(gray, 0.0)).r,\n"
    "                  texture2D(sampler2DEffectTable, vec2(gray, 0.125)).r,\n"
    "                  texture2D(sampler2DEffectTable, vec2(gray, 0.25)).r);\n"
    "    c = Vibrance_SoftLight(c, M, 0.7);\n"
    "    c = vec3(texture2D(sampler2DEffectTable, vec2(c.r, 0.375)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.b, 0.625)).r);\n"
    "    c = HSVAdjust(c);\n"
    "    vec3 k = T3(c, 0.75);\n"
    "    float a = texture2D(sampler2DEffectTable1, coord).r;\n"
    "    k = clamp(c * (1.0 - a) + a * (c * k), 0.0, 1.0);\n"
    "    c = clamp(0.1 * c + 0.9 * k, 0.0, 1.0);\n"
    "    c = c * 0.9764705882352941;\n"
    "    c = T3(c, 0.875);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(RiseinstagramModified);

// RiseinstagramModified: the renderer's descriptor, its table hooks and the filter shell.
// Table 1: one mask, in its red channel.
static XRESULT RiseinstagramModified_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "riseinstagram.data", XOVERLAY_NOUNS_PNG);
}

static const _tag_XProgramTableDesc s_sRiseinstagramModifiedDesc = {
    "CXRiseinstagramModifiedRender",
    &g_szRiseinstagramModifiedFilter_VSCode,
    &g_szRiseinstagramModifiedFilter_BaseFSCode,
    &g_szRiseinstagramModifiedFilter_FSCode,
    2,
    {{XTABLE_KIND_ROWS, XRISEINSTAGRAMMODIFIED_TABLE_ROWS, XRISEINSTAGRAMMODIFIED_WORK_BYTES, XRiseinstagramModified_BuildTableRows, nullptr, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, RiseinstagramModified_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,  // the block stays zero: the fragment text reads none of it
    nullptr,
    XPROGRAMTABLE_TRACE_FINISHED_AFTER_ALL,  // once the mask image is read too
};

VYR_DEFINE_RESDIR_TABLE_RENDER(CXRiseinstagramModifiedRender, s_sRiseinstagramModifiedDesc)
VYR_DEFINE_FILTER_SHELL(RiseinstagramModified);
