// Izakaya: curves, levels, saturation, selective colour and a soft-light tint. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// Izakaya's table: five rows (row 0 brightness and contrast, row 1 a dimming ramp, rows 2 to 4
// the red, green and blue levels).
#include "filters/direct/xdirectfilters.h"

#include <math.h>
#include <stdint.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Izakaya's five table rows.
// The contrast step of the brightness-and-contrast builder: an S-curve about 128 in 20-bit
// fixed point (32-bit products, arithmetic shift), clamped to 0..255.
static uint8_t Izakaya_Contrast(int32_t u, int32_t k) {
    int32_t q = u <= 128 ? (u - 128) * u : (u - 128) * (255 - u);
    int32_t r = u + ((q * k) >> 20);
    return (uint8_t)(r < 0 ? 0 : (r > 255 ? 255 : r));
}

XRESULT XIzakaya_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (pRows == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    uint8_t* row3 = pRows + 3 * XTABLE_ROW_SIZE;
    uint8_t* row4 = pRows + 4 * XTABLE_ROW_SIZE;
    uint8_t* L1 = pWork;          // input level of row 2: 0..229 stretched to 0..255
    uint8_t* L2 = pWork + 5120;   // output level of row 2: 25..255 stretched to 0..255

    // Row 0: brightness and contrast with Izakaya's own exponents and contrast factor.
    const double g1 = fabs(-1.0) * 0.76 / 50.0 + 1.0;  // 1.0152
    const double g2 = 0.9976;
    const int32_t k = 6291;
    for (int j = 0; j < 256; j++) {
        const double x = (255 - j) / 255.0;
        const double y = pow(x, g1);
        const int32_t base = (int32_t)(pow(fma(-y, 255.0, 255.0) / 255.0, g2) * 255.0);
        if (base < 0)
            row0[j] = 0;
        else if (base > 255)
            row0[j] = 255;
        else
            row0[j] = Izakaya_Contrast(base, k);
    }
    for (int j = 0; j < 256; j++) {
        row1[j] = (uint8_t)((250 * j) >> 8);
        const int l1 = (255 * j) / 229;
        L1[j] = (uint8_t)(l1 > 255 ? 255 : l1);
        L2[j] = (uint8_t)(j <= 25 ? 0 : (255 * (j - 25)) / 230);
        row3[j] = (uint8_t)j;
        row4[j] = (uint8_t)(j <= 19 ? 0 : (j == 255 ? 255 : (255 * (j - 19)) / 236));
    }
    for (int j = 0; j < 256; j++) row2[j] = L2[L1[j]];
    return XERR_NONE;
}

// Izakaya's shader texts.
const char* g_szIzakayaFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szIzakayaFilter_BaseFSCode = "";
const char* g_szIzakayaFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    VYR_GLSL_SATURATION
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.22)
            VYR_CS_REDUCE(g, W1, 12)
            VYR_CS_REDUCE(b, W1, 14)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(r, W2, 0.63)
            VYR_CS_REDUCE(g, W2, 13)
            VYR_CS_REDUCE(b, W2, 17)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 75)
            VYR_CS_ADD(g, W1, 0.27)
            VYR_CS_FLOOR_REDUCE(b, W1, 88)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.69)
            VYR_CS_ADD(g, W3, 0.65)
            VYR_CS_ADD(b, W3, 0.41)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_ADD(r, 0.23)
            VYR_CS_BLACKS_ADD(g, 0.05)
            VYR_CS_BLACKS_SCALE(b, 29)
        VYR_CS_END
    "    return c + delta;\n"
    "}\n"
    "float IzakayaTable(float x, float y)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(x, y)).r;\n"
    "}\n"
    "vec4 izakaya(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c = vec3(IzakayaTable(c.r, 0.0), IzakayaTable(c.g, 0.0), IzakayaTable(c.b, 0.0));\n"
    "    c = vec3(IzakayaTable(c.r, 1.5 / 5.0), IzakayaTable(c.g, 1.5 / 5.0), IzakayaTable(c.b, 1.5 / 5.0));\n"
    "    c = Saturation(c, -0.18);\n"
    "    c = vec3(IzakayaTable(c.r, 2.5 / 5.0), IzakayaTable(c.g, 3.5 / 5.0), IzakayaTable(c.b, 4.5 / 5.0));\n"
    "    c = clamp(c * 255.0, 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    // A soft light with a warm colour at 12 percent: the root form for red (its colour is
    // above one half), the square form for green and blue.
    "    vec3 f = c * 0.0039215686;\n"
    "    vec3 s;\n"
    "    s.r = clamp(((2.0 * 0.87058824300765991 - 1.0) * (sqrt(f.r) - f.r) + f.r) * 255.0 * 0.12 + c.r * 0.88, 0.0, 255.0);\n"
    "    s.g = clamp(((2.0 * 0.41568627953529358 - 1.0) * (f.g - f.g * f.g) + f.g) * 255.0 * 0.12 + c.g * 0.88, 0.0, 255.0);\n"
    "    s.b = clamp(((2.0 * 0.050980392843484879 - 1.0) * (f.b - f.b * f.b) + f.b) * 255.0 * 0.12 + c.b * 0.88, 0.0, 255.0);\n"
    "    return vec4(clamp(s * 0.0039215686, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(izakaya);

// Izakaya: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sIzakayaDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXIzakayaRender", &g_szIzakayaFilter_VSCode, &g_szIzakayaFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XIZAKAYA_TABLE_ROWS, XIZAKAYA_WORK_BYTES,
                          XIzakaya_BuildTableRows);
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXIzakayaRender, s_sIzakayaDesc)
VYR_DEFINE_FILTER_SHELL(Izakaya);
