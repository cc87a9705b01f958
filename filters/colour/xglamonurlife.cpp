// GlamonurLife: levels, an exclusion and a hard-light tint, curves and selective colour, through a
// seven-row table; always at full strength.
//
// GlamonurLife's table: seven rows (a level row, two white-point stretches, the identity and
// three tone curves).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// GlamonurLife's seven table rows.
XRESULT XGlamonurLife_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* row[XGLAMONURLIFE_TABLE_ROWS];
    for (long r = 0; r < XGLAMONURLIFE_TABLE_ROWS; r++) row[r] = pRows + r * XTABLE_ROW_SIZE;

    XSundryUtil_MCreateLevelTable(8, 236, 19, 213, row[0], 0.8333333134651184);   // 5/6, single
    for (long j = 0; j < 256; j++) {
        uint8_t w;
        if (j <= 239) w = (uint8_t)(255 * j / 242);
        else if (j == 240) w = 252;
        else if (j == 241) w = 253;
        else w = 255;
        row[1][j] = w;
        row[2][j] = w;
        row[3][j] = (uint8_t)j;
    }
    static const uint8_t c4x[] = {0, 132, 255}, c4y[] = {0, 138, 255};
    static const uint8_t c5x[] = {16, 123, 248}, c5y[] = {0, 123, 255};
    static const uint8_t c6x[] = {8, 55, 93, 129, 220}, c6y[] = {44, 57, 89, 120, 230};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(c4x, c4y, 3, row[4]) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(c5x, c5y, 3, row[5]) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(c6x, c6y, 5, row[6]) != 0) return XERR_NO_MEMORY;
    return XERR_NONE;
}

// GlamonurLife's shader texts (the table sampler is low precision).
const char* g_szGlamonurLifeFilter_VSCode = VYR_VS_COMMON;
const char* g_szGlamonurLifeFilter_BaseFSCode = VYR_FS_BASE_LOWP_TABLE;
const char* g_szGlamonurLifeFilter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    // Selective colour on the 0..255 scale, the result back on 0..1.
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.14)
            VYR_CS_REDUCE(b, W1, 30)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 39)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT_SUBTRACT(b, 17)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_REDUCE(r, W3, 6)
            VYR_CS_REDUCE(g, W3, 3)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 27)
            VYR_CS_BLACKS_SCALE(g, 9)
            VYR_CS_BLACKS_SCALE(b, 26)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "float lookup(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(v, row / 6.0)).r;\n"
    "}\n"
    // Exclusion with a colour m at an opacity.
    "vec3 MExclusion(vec3 c, vec3 m, float opacity)\n"
    "{\n"
    "    vec3 b = m + c - 2.0 * m * c;\n"
    "    return clamp(b * opacity + c * (1.0 - opacity), 0.0, 1.0);\n"
    "}\n"
    // Hard light with a colour m at an opacity: screen-like for red, multiply-like for green and
    // blue.
    "vec3 HardLight(vec3 c, vec3 m, float opacity)\n"
    "{\n"
    "    vec3 b;\n"
    "    b.r = clamp(1.0 - 2.0 * (1.0 - m.r) * (1.0 - c.r), 0.0, 1.0);\n"
    "    b.g = clamp(2.0 * m.g * c.g, 0.0, 1.0);\n"
    "    b.b = clamp(2.0 * m.b * c.b, 0.0, 1.0);\n"
    "    return clamp(b * opacity + c * (1.0 - opacity), 0.0, 1.0);\n"
    "}\n"
    "vec4 glamourlife(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(lookup(colour.r, 0.0), lookup(colour.g, 0.0), lookup(colour.b, 0.0));\n"
    "    c = MExclusion(c, vec3(0.0, 42.0, 255.0) / 255.0, 0.29);\n"
    "    c = HardLight(c, vec3(227.0, 44.0, 44.0) / 255.0, 0.08);\n"
    "    c = vec3(lookup(c.r, 1.0), lookup(c.g, 2.0), lookup(c.b, 3.0));\n"
    "    c.g = lookup(c.g, 5.0);\n"
    "    c.b = lookup(c.b, 6.0);\n"
    "    c = vec3(lookup(c.r, 4.0), lookup(c.g, 4.0), lookup(c.b, 4.0));\n"
    "    c = ColorSelect(clamp(c * 255.0, 0.0, 255.0));\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(glamourlife);

// GlamonurLife: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sGlamonurLifeDesc = {
    "CXGlamourLifeRender",
    &g_szGlamonurLifeFilter_VSCode,
    &g_szGlamonurLifeFilter_BaseFSCode,
    &g_szGlamonurLifeFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XGLAMONURLIFE_TABLE_ROWS, 0, XGlamonurLife_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXGlamourLifeRender, s_sGlamonurLifeDesc)
VYR_DEFINE_FILTER_SHELL(GlamonurLife);
