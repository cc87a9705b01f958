// T01Modified: a tone curve, a soft light of the colour with its own lightness (half strength),
// per-channel curves, selective colour and a colour balance, through a seven-row table.
//
// T01Modified's table: seven rows. Row 0 is a tone curve for every channel; row 1 the red curve
// Cd(Cc(Cb(j))); rows 2 and 3 the green and blue curve Cd(Cc(j)); rows 4 to 6 a colour balance
// (white end 4, 0, -9; middle -11, 5, 12; black end 0; mode 1), red, green and blue.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// T01Modified's seven table rows.
XRESULT XT01Modified_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* Cb = pWork;
    uint8_t* Cc = pWork + XTABLE_ROW_SIZE;
    uint8_t* Cd = pWork + 2 * XTABLE_ROW_SIZE;
    static const uint8_t x0[] = {0, 34, 255}, y0[] = {0, 56, 255};
    static const uint8_t xb[] = {21, 255}, yb[] = {0, 255};
    static const uint8_t xc[] = {0, 74, 197, 255}, yc[] = {30, 75, 195, 240};
    static const uint8_t xd[] = {5, 114, 255}, yd[] = {19, 142, 230};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(x0, y0, 3, pRows) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(xb, yb, 2, Cb) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(xc, yc, 4, Cc) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(xd, yd, 3, Cd) != 0) return XERR_NO_MEMORY;
    for (long j = 0; j < 256; j++) {
        pRows[1 * XTABLE_ROW_SIZE + j] = Cd[Cc[Cb[j]]];
        pRows[2 * XTABLE_ROW_SIZE + j] = Cd[Cc[j]];
        pRows[3 * XTABLE_ROW_SIZE + j] = Cd[Cc[j]];
    }
    static const int kWhite[3] = {4, 0, -9}, kMiddle[3] = {-11, 5, 12}, kBlack[3] = {0, 0, 0};
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, pRows + 4 * XTABLE_ROW_SIZE);
    return (XRESULT)res;
}

// T01Modified's shader texts.
const char* g_szT01ModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szT01ModifiedFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szT01ModifiedFilter_FSCode =
    // Saturation -1 (every channel becomes the lightness), then a soft light of the colour with it.
    "vec4 SelfSoftLight(vec4 colour)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    float lo = min(min(c.r, c.g), c.b);\n"
    "    float hi = max(max(c.r, c.g), c.b);\n"
    "    float L = (lo + hi) * 0.5;\n"
    "    vec3 s = clamp(c + (c - L) * -1.0, 0.0, 1.0);\n"
    "    vec3 t;\n"
    "    t.r = (s.r <= 0.5) ? c.r * (1.0 - c.r) : sqrt(c.r) - c.r;\n"
    "    t.g = (s.g <= 0.5) ? c.g * (1.0 - c.g) : sqrt(c.g) - c.g;\n"
    "    t.b = (s.b <= 0.5) ? c.b * (1.0 - c.b) : sqrt(c.b) - c.b;\n"
    "    return vec4(clamp(c + (2.0 * s - 1.0) * t, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(b, W1, 8)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT(b, 15)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_REDUCE(r, W3, 4)
            VYR_CS_ADD(b, W3, 0.02)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 29)
            VYR_CS_BLACKS_SCALE(g, 17)
            VYR_CS_BLACKS_SCALE(b, 8)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 t01modified(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec4 c = colour;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r;\n"
    "    c = mix(c, SelfSoftLight(c), 0.5);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.1666666667)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.3333333334)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.5)).r;\n"
    "    vec3 v = ColorSelect(c.rgb);\n"
    "    v.r = texture2D(sampler2DEffectTable, vec2(v.r, 0.6666666667)).r;\n"
    "    v.g = texture2D(sampler2DEffectTable, vec2(v.g, 0.8333333334)).r;\n"
    "    v.b = texture2D(sampler2DEffectTable, vec2(v.b, 1.0)).r;\n"
    "    return vec4(v, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(t01modified);

// T01Modified: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sT01ModifiedDesc = {
    "CXT01ModifiedRender",
    &g_szT01ModifiedFilter_VSCode,
    &g_szT01ModifiedFilter_BaseFSCode,
    &g_szT01ModifiedFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XT01MODIFIED_TABLE_ROWS, XT01MODIFIED_WORK_BYTES, XT01Modified_BuildTableRows, nullptr, nullptr,
      0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXT01ModifiedRender, s_sT01ModifiedDesc)
VYR_DEFINE_FILTER_SHELL(T01Modified);
