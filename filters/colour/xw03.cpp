// W03: a lift toward a warm colour, brightness-contrast, blue levels, a tinting mix, a soft light
// and three composed curves.
//
// W03's table: five rows (brightness-contrast, a level row for blue, and red, green and blue
// curves through a master curve).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// W03's five table rows.
XRESULT XW03_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    XSundryUtil_MCreateBrightnessContrastTable(20, 21, pRows);
    XSundryUtil_MCreateLevelTable(0, 255, 15, 241, pRows + XTABLE_ROW_SIZE, 1.0);
    uint8_t* M = pWork;
    uint8_t* CR = pWork + XTABLE_ROW_SIZE;
    uint8_t* CG = pWork + 2 * XTABLE_ROW_SIZE;
    uint8_t* CB = pWork + 3 * XTABLE_ROW_SIZE;
    static const uint8_t mx[] = {0, 255}, my[] = {10, 255};
    static const uint8_t rx[] = {0, 64, 166, 255}, ry[] = {0, 61, 171, 255};
    static const uint8_t gx[] = {0, 66, 166, 255}, gy[] = {0, 63, 166, 255};
    static const uint8_t bx[] = {0, 66, 177, 255}, by[] = {0, 62, 176, 255};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(mx, my, 2, M) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(rx, ry, 4, CR) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(gx, gy, 4, CG) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(bx, by, 4, CB) != 0) return XERR_NO_MEMORY;
    for (long i = 0; i < 256; i++) {
        pRows[2 * XTABLE_ROW_SIZE + i] = M[CR[i]];
        pRows[3 * XTABLE_ROW_SIZE + i] = M[CG[i]];
        pRows[4 * XTABLE_ROW_SIZE + i] = M[CB[i]];
    }
    return XERR_NONE;
}

// W03's shader texts.
const char* g_szW03Filter_VSCode = VYR_VS_COMMON;
const char* g_szW03Filter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szW03Filter_FSCode =
    // The tinting mix: grey (0..255) coloured with K, mixed into X (0..255) at p; result 0..1.
    "vec3 ColorMix(float grey, vec3 K, float p, vec3 X)\n"
    "{\n"
    "    float la = K.r - K.b;\n"
    "    float lb = K.g - K.b;\n"
    "    float q = (lb + 1.0) / (la + 1.0);\n"
    "    float lG = floor((256.0 * grey - 77.0 * la + 105.0 * lb + 128.0) * 0.00390625);\n"
    "    float lB = lG - lb;\n"
    "    float lR;\n"
    "    if (lG <= 0.0 || lB < 0.0) {\n"
    "        lB = 0.0;\n"
    "        lR = floor(grey / (0.30078125 + 0.58984375 * q));\n"
    "        lG = floor(lR * q);\n"
    "    } else {\n"
    "        lR = floor(la + lB);\n"
    "        if (lR > 255.0) {\n"
    "            lR = 255.0;\n"
    "            lB = floor((grey - 77.0 - 150.0 * q) / (0.109375 - (q - 1.0) * 0.58984375));\n"
    "            lG = floor(256.0 * q - (q - 1.0) * lB);\n"
    "        }\n"
    "    }\n"
    "    return clamp(mix(X, vec3(lR, lG, lB), p) * 0.00392156862745098, 0.0, 1.0);\n"
    "}\n"
    "vec4 w03(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 K = vec3(69.0, 51.0, 34.0) * 0.0039215686;\n"
    "    vec3 c = clamp((max(K, colour.rgb) + colour.rgb) * 0.5, 0.0, 1.0);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.25)).r;\n"
    "    c = c * 255.0;\n"
    "    float grey = clamp(floor(dot(c, vec3(77.0, 151.0, 28.0)) * 0.0039215686 + 0.5), 0.0, 255.0);\n"
    "    c = ColorMix(grey, vec3(127.0, 117.0, 107.0), 0.3, c);\n"
    "    vec3 S = clamp((2.0 * vec3(242.0, 202.0, 163.0) * 0.0039215686 - 1.0) * (sqrt(c) - c) + c, 0.0, 1.0);\n"
    "    c = clamp(mix(c, S, 0.3), 0.0, 1.0);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.5)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.75)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(w03);

// W03: the renderer's descriptor and the filter shell.
// W03's table step: untimed, no finished trace; no memory for the table or its work answers -1.
static XRESULT W03_Table(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    return XProgramTable_MakeUntimedRowsTable(pRender, pTable, XW03_BuildTableRows, XW03_TABLE_ROWS, XW03_WORK_BYTES, -1);
}

static const _tag_XProgramTableDesc s_sW03Desc = {
    "CXW03Render",
    &g_szW03Filter_VSCode,
    &g_szW03Filter_BaseFSCode,
    &g_szW03Filter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XW03_TABLE_ROWS, 0, nullptr, W03_Table, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXW03Render, s_sW03Desc)
VYR_DEFINE_FILTER_SHELL(W03);
