// BlackWhite2: grain, a lifted grey through contrast and level rows, a sepia tint and a grey fill.
//
// BlackWhite2's table: two rows (brightness-contrast, then a level row with a gamma lift).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// BlackWhite2's two table rows.
XRESULT XBlackWhite2_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    XSundryUtil_MCreateBrightnessContrastTable(0, 30, pRows);
    // Written one row length further on, so pRows must have room for two rows. The shader sends
    // the grey through the first row and that result through this one; exchanging the two calls
    // would change the picture.
    XSundryUtil_MCreateLevelTable(0, 230, 0, 255, pRows + XTABLE_ROW_SIZE, 0.7142857313156128);  // 1/1.4, single
    return XERR_NONE;
}

// BlackWhite2's shader texts.
const char* g_szBlackWhite2Filter_VSCode = VYR_VS_COMMON;
const char* g_szBlackWhite2Filter_BaseFSCode = VYR_FS_BASE_COMMON;
// ColorMix gives a grey the channel differences of K. For K = (69, 50, 31), la is 38 and lb is 19;
// g = 128 gives lG = 128 - 803/256 = 124.9, lB = 105.9 and lR = 143.9. Where lB would fall below 0
// (g under about 22.1) or lR exceed 255 (g over about 239.1), the channels are rebuilt with the
// ratio k. In BlackWhite2 the lift maps 0 to 0.1 and keeps 1 at 1; the last scaling is 0.2 * 144 /
// 255 + 0.8 = 0.913, so white ends below 1.
const char* g_szBlackWhite2Filter_FSCode =
    VYR_GLSL_RANDOM_NOISE_INTENSITY
    // The tint colour K for a grey g (g about 0..255): the result on 0..1.
    "vec3 ColorMix(float g, vec3 K)\n"
    "{\n"
    "    float la = K.r - K.b;\n"
    "    float lb = K.g - K.b;\n"
    "    float k = (lb + 1.0) * 1024.0 / (la + 1.0);\n"
    "    float lG = (g * 256.0 - 77.0 * la + 105.0 * lb + 128.0) / 256.0;\n"
    "    float lB = lG - lb;\n"
    "    float lR;\n"
    "    if (lG <= 0.0 || lB < 0.0) {\n"
    "        lB = max(lB, 0.0);\n"
    "        lR = clamp((g * 1048576.0 / (77.0 + 151.0 * k / 1024.0)) / 4096.0, 0.0, 255.0);\n"
    "        lG = clamp(lR * k / 1024.0, 0.0, 255.0);\n"
    "    } else {\n"
    "        lR = la + lB;\n"
    "        if (lR > 255.0) {\n"
    "            lR = 255.0;\n"
    "            lB = ((g - 77.0 - 150.0 * k / 1024.0) * 1048576.0) / (28.0 - (k - 1024.0) * 151.0 / 1024.0 + 1.0) / 4096.0;\n"
    "            lG = (k * 256.0 - (k - 1024.0) * lB) / 1024.0;\n"
    "        }\n"
    "    }\n"
    "    return clamp(vec3(lR, lG, lB) / 255.0, 0.0, 1.0);\n"
    "}\n"
    "vec4 BlackWhite2(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb + vec3(randomNoise(1.5, coord));\n"
    "    float lo = min(min(c.r, c.g), c.b);\n"
    "    float hi = max(max(c.r, c.g), c.b);\n"
    "    float L = clamp((hi + lo) * 0.5, 0.0, 1.0);\n"
    "    c = vec3(clamp(L + (1.0 - L) * 0.1, 0.0, 1.0));\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 1.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 1.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    float g = clamp(floor(77.0 * c.r + 151.0 * c.g + 28.0 * c.b + 0.5), 0.0, 255.0);\n"
    "    c = mix(c, ColorMix(g, vec3(69.0, 50.0, 31.0)), 0.2);\n"
    "    c = clamp(c * 144.0 / 255.0 * 0.2 + c * 0.8, 0.0, 1.0);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(BlackWhite2);

// BlackWhite2: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sBlackWhite2Desc = {
    "CXBlackWhite2Render",
    &g_szBlackWhite2Filter_VSCode,
    &g_szBlackWhite2Filter_BaseFSCode,
    &g_szBlackWhite2Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XBLACKWHITE2_TABLE_ROWS, 0, XBlackWhite2_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

// The descriptor's table entry names both the row count and the builder that fills the rows, so
// adding a row means changing the two together, along with the coordinates the shader reads at.
VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhite2Render, s_sBlackWhite2Desc)
VYR_DEFINE_FILTER_SHELL(BlackWhite2);
