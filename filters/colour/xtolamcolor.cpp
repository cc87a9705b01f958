// TolamColor: a warm, muted grade: tone curve and levels, less saturation, colour balance,
// selective colour and a brightness-contrast row, through a nine-row table.
//
// TolamColor's table: nine rows (a tone curve, two level rows, the colour-balance rows of red,
// green and blue, a brightness-contrast row; rows 7 and 8 stay zero and are never read).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// TolamColor's nine table rows.
XRESULT XTolamColor_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* row[XTOLAMCOLOR_TABLE_ROWS];
    for (long r = 0; r < XTOLAMCOLOR_TABLE_ROWS; r++) row[r] = pRows + r * XTABLE_ROW_SIZE;

    static const uint8_t cx[] = {0, 111, 255}, cy[] = {0, 141, 255};
    // The curve and colour-balance builders fail only without memory for their work buffers.
    if (XSundryUtil_MCreateCurveTable(cx, cy, 3, row[0]) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateLevelTable(0, 241, 0, 255, row[1], 1.0);
    XSundryUtil_MCreateLevelTable(0, 248, 0, 255, row[2], 0.8333333134651184);  // 5/6, single
    static const int white[3] = {0, 0, 1}, middle[3] = {49, 8, 0}, black[3] = {0, 0, 0};
    if (XSundryUtil_MCreateColorBalanceTable(white, middle, black, 1, row[3]) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateBrightnessContrastTable(11, 13, row[6]);
    return XERR_NONE;
}

// TolamColor's shader texts.
const char* g_szTolamColorFilter_VSCode = VYR_VS_COMMON;
const char* g_szTolamColorFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szTolamColorFilter_FSCode =
    VYR_GLSL_SATURATION_LINEAR
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(r, W1, 34)
            VYR_CS_REDUCE(g, W1, 94)
            VYR_CS_REDUCE(b, W1, 57)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(r, W2, 1.0)
            VYR_CS_ADD(g, W2, 1.0)
            VYR_CS_ADD(b, W2, 1.0)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_ADD(r, W1, 1.0)
            VYR_CS_ADD(g, W1, 1.0)
            VYR_CS_ADD(b, W1, 1.0)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_ADD(r, W2, 0.21)
            VYR_CS_ADD(g, W2, 0.73)
            VYR_CS_ADD(b, W2, 0.69)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD(r, 0.02)
            VYR_CS_WHITES_ADD(g, 0.14)
            VYR_CS_WHITES_ADD(b, 0.01)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE_255
    "float tolamRow(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(v, row / 8.0)).r;\n"
    "}\n"
    "vec4 tolamcolor(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c = vec3(tolamRow(c.r, 0.0), tolamRow(c.g, 0.0), tolamRow(c.b, 0.0));\n"
    "    c = vec3(tolamRow(c.r, 1.0), tolamRow(c.g, 1.0), tolamRow(c.b, 1.0));\n"
    "    c = Saturation(c, -0.31);\n"
    "    c = vec3(tolamRow(c.r, 2.0), tolamRow(c.g, 2.0), tolamRow(c.b, 2.0));\n"
    "    c = vec3(tolamRow(c.r, 3.0), tolamRow(c.g, 4.0), tolamRow(c.b, 5.0));\n"
    "    c = clamp(c * 255.0, 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    "    c = clamp(c / 256.0, 0.0, 1.0);\n"
    "    c = vec3(tolamRow(c.r, 6.0), tolamRow(c.g, 6.0), tolamRow(c.b, 6.0));\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(tolamcolor);

// TolamColor: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sTolamColorDesc = {
    "CXTolamColorRender",
    &g_szTolamColorFilter_VSCode,
    &g_szTolamColorFilter_BaseFSCode,
    &g_szTolamColorFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XTOLAMCOLOR_TABLE_ROWS, 0, XTolamColor_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXTolamColorRender, s_sTolamColorDesc)
VYR_DEFINE_FILTER_SHELL(TolamColor);
