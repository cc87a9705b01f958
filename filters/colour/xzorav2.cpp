// Zorav2: a radial tint toward violet at the bottom edge, then tone rows, less saturation,
// selective colour and colour balance; its tint weight follows the frame size one frame late.
//
// Zorav2's table: nine rows (brightness-contrast, a tone curve for red, a second
// brightness-contrast row, the colour-balance rows of red, green and blue; rows 6 to 8 stay
// zero and are never read).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Zorav2's nine table rows.
XRESULT XZorav2_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* row[XZORAV2_TABLE_ROWS];
    for (long r = 0; r < XZORAV2_TABLE_ROWS; r++) row[r] = pRows + r * XTABLE_ROW_SIZE;

    XSundryUtil_MCreateBrightnessContrastTable(11, 37, row[0]);
    static const uint8_t cx[] = {0, 81, 161, 255}, cy[] = {0, 72, 202, 255};
    // The curve and colour-balance builders fail only without memory for their work buffers.
    if (XSundryUtil_MCreateCurveTable(cx, cy, 4, row[1]) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateBrightnessContrastTable(76, 2, row[2]);
    static const int white[3] = {0, 0, 0}, middle[3] = {0, 0, -36}, black[3] = {0, 0, 0};
    if (XSundryUtil_MCreateColorBalanceTable(white, middle, black, 1, row[3]) != 0) return XERR_NO_MEMORY;
    return XERR_NONE;
}

// Zorav2's shader texts.
// A reduce term of one channel computed with another channel's P, D and Q values.
#define ZORAV2_CS_REDUCE_FROM(CH, FROM, W, K) \
    "        delta." #CH " -= CS_reduce(P." #FROM ", " #W ", " VYR_GLSL_F(K) ", D." #FROM ", Q." #FROM ");\n"
#define ZORAV2_CS_FLOOR_REDUCE_FROM(CH, FROM, W, K) \
    "        delta." #CH " -= floor(CS_reduce(P." #FROM ", " #W ", " VYR_GLSL_F(K) ", D." #FROM ", Q." #FROM "));\n"

const char* g_szZorav2Filter_VSCode = VYR_VS_COMMON;
const char* g_szZorav2Filter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szZorav2Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(r, W1, 89)
            VYR_CS_REDUCE(g, W1, 46)
            VYR_CS_REDUCE(b, W1, 11)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_REDUCE(b, W2, 52)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            ZORAV2_CS_FLOOR_REDUCE_FROM(r, b, W2, 48)
            VYR_CS_ADD(g, W2, 0.04)
            VYR_CS_FLOOR_REDUCE(b, W2, 78)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_ADD(r, W1, 0.63)
            VYR_CS_ADD(b, W1, 0.06)
            ZORAV2_CS_REDUCE_FROM(g, r, W1, 8)
        VYR_CS_END
        VYR_CS_GROUP(isMagentas)
            VYR_CS_REDUCE(g, W2, 4)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD(r, 0.87)
            VYR_CS_WHITES_ADD(g, 1.0)
            VYR_CS_WHITES_LIFT(b, 36)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE_255
    "float zoravRow(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(v, row / 8.0)).r;\n"
    "}\n"
    // (W, H, s) = u_effectParam.xyz: the frame's width and height and the radial weight.
    "vec4 zorav(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = clamp(colour.rgb * 255.0, 0.0, 255.0);\n"
    "    float W = u_effectParam.x;\n"
    "    float H = u_effectParam.y;\n"
    "    float dx = coord.x * W - W / 2.0;\n"
    "    float dy = coord.y * H - H / 2.0;\n"
    "    float d = (dx * dx + dy * dy) * u_effectParam.z;\n"
    "    d = clamp(512.0 - (d + 64.0), 0.0, 512.0);\n"
    "    float a = d * 0.5;\n"
    "    vec3 K = clamp(vec3(41.0, 20.0, 100.0) * (1.0 - coord.y), 0.0, 255.0);\n"
    "    vec3 m = clamp((c * a + K * (255.0 - a)) / 256.0, 0.0, 255.0);\n"
    "    c = clamp(c * 0.3 + m * 0.7, 0.0, 255.0);\n"
    "    c = clamp(c / 256.0, 0.0, 1.0);\n"
    "    c = vec3(zoravRow(c.r, 0.0), zoravRow(c.g, 0.0), zoravRow(c.b, 0.0));\n"
    "    c = c * 255.0;\n"
    "    float lo = min(min(c.r, c.g), c.b);\n"
    "    float hi = max(max(c.r, c.g), c.b);\n"
    "    float L = (lo + hi) * 0.5;\n"
    "    c = clamp(c + (c - L) * -0.3, 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    "    c = clamp(c / 256.0, 0.0, 1.0);\n"
    "    c.r = zoravRow(c.r, 1.0);\n"
    "    c = vec3(zoravRow(c.r, 2.0), zoravRow(c.g, 2.0), zoravRow(c.b, 2.0));\n"
    "    c = vec3(zoravRow(c.r, 3.0), zoravRow(c.g, 4.0), zoravRow(c.b, 5.0));\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(zorav);

// Zorav2: the renderer's descriptor, its per-frame constants and the filter shell.
// The block of every frame, filled before the frame is recorded, so from the size of the picture
// the previous frame drew: u_effectParam = (w, h, 256 / ((w + h) / 3.3)^2, 0), the weight in
// double precision. Before any frame (0 x 0) the weight is 0 rather than a division by zero.
static void Zorav2_FillConstants(CXProgramTableRender*, const _tag_XEffect_Prop_Param* prop,
                                 _tag_XEffect_DefaultConstant* k) {
    const double w = (double)prop->lWidth, h = (double)prop->lHeight;
    const double q = (w + h) / 3.3;
    k->fEffectParam[0] = (float)w;
    k->fEffectParam[1] = (float)h;
    k->fEffectParam[2] = q > 0.0 ? (float)(256.0 / (q * q)) : 0.0f;
    k->fEffectParam[3] = 0.0f;
}

static const _tag_XProgramTableDesc s_sZorav2Desc = {
    "CXZorav2Render",
    &g_szZorav2Filter_VSCode,
    &g_szZorav2Filter_BaseFSCode,
    &g_szZorav2Filter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XZORAV2_TABLE_ROWS, 0, XZorav2_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED_PREVIOUS,
    Zorav2_FillConstants,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXZorav2Render, s_sZorav2Desc)
VYR_DEFINE_FILTER_SHELL(Zorav2);
