// Coolchildren: cool input curves, selective colour, lighten-and-contrast rows and a level row,
// through a seven-row table; always at full strength, alpha 1.
//
// Coolchildren's table: seven rows (red, green and blue input curves, red, green and blue
// lighten-and-contrast rows, and a level row for every channel).
#include "filters/colour/xcolourfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Coolchildren's seven table rows; integer arithmetic unless said, ">>" an arithmetic shift,
// every stored value clamped to 0..255.
// Natural cubic spline through (0, 0), (64, 107), (255, 255) in units of 2^-25.
static long Coolchildren_Curve(int64_t i) {
    int64_t v;
    if (i < 64) {
        v = (59876909 * i - 922 * i * i * i) >> 25;
    } else {
        int64_t t = i - 64;
        v = (308 * t * t * t - 177050 * t * t + 48544676 * t + 3590324224LL) >> 25;
    }
    return XTable_Clamp255((long)v);
}

// Power blend: x moved p percent of the way towards 255 * (x / 255)^e.
static long Coolchildren_Pow(long x, double e, double p) {
    double r = x + (255.0 * pow(x / 255.0, e) - x) * p / 100.0;
    if (r < 0.0) r = 0.0;
    if (r > 255.0) r = 255.0;
    return (long)r;
}

static long Min255(long v) { return v > 255 ? 255 : v; }

XRESULT XCoolchildren_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* v = pWork + XCOOLCHILDREN_WORK_CURVE;
    uint8_t* T1 = pWork + XCOOLCHILDREN_WORK_T1;
    uint8_t* T2 = pWork + XCOOLCHILDREN_WORK_T2;
    uint8_t* BC = pWork + XCOOLCHILDREN_WORK_BC;
    uint8_t* W = pWork + XCOOLCHILDREN_WORK_LEVEL;

    const double kGamma = 0.7089, kGammaInv = 1.4106361969248131;
    for (long i = 0; i < 256; i++) {
        v[i] = (uint8_t)Coolchildren_Curve(i);
        T1[i] = (uint8_t)(i - ((i * i) >> 8));
        T2[i] = (uint8_t)XTable_Clamp255((long)sqrtf((float)(255 * i)) - i);
        if (i <= 52) W[i] = 0;
        else if (i == 255) W[i] = 255;
        else W[i] = XTable_ToByte(255.0 * pow((i - 53) / 202.0, 0.78125));
    }
    XSundryUtil_MCreateBrightnessContrastTable(-18, 20, BC);

    static const long kS[3] = {255, 231, 91};
    static const long kU[3] = {207, 121, 127};
    for (long i = 0; i < 256; i++) {
        long x = v[i];
        pRows[0 * XTABLE_ROW_SIZE + i] =
            (uint8_t)Coolchildren_Pow(Coolchildren_Pow(x, kGammaInv, 50), kGammaInv, 100);
        pRows[1 * XTABLE_ROW_SIZE + i] =
            (uint8_t)Coolchildren_Pow(Coolchildren_Pow(x, kGamma, 50), kGammaInv, 100);
        pRows[2 * XTABLE_ROW_SIZE + i] =
            (uint8_t)Coolchildren_Pow(Coolchildren_Pow(x, kGamma, 50), kGamma, 100);
        for (long c = 0; c < 3; c++) {
            // Lighten S_k, self blend SL, lighten U_k, brightness and contrast.
            long s = Min255((128 * i + 127 * XTable_Clamp255(i + ((kS[c] * T2[i]) >> 8))) >> 8);
            long sl = Min255((255 * s) >> 8);
            long t = (sl <= 128) ? s + (((255 - 2 * sl) * T1[s]) >> 8)
                                 : s + (((2 * sl - 255) * T2[s]) >> 8);
            t = XTable_Clamp255(t);
            long self = Min255((76 * t + 179 * s) >> 8);
            long u = Min255((204 * self + 51 * XTable_Clamp255(self + ((kU[c] * T2[self]) >> 8))) >> 8);
            pRows[(3 + c) * XTABLE_ROW_SIZE + i] = BC[u];
        }
        pRows[6 * XTABLE_ROW_SIZE + i] = W[i];
    }
    return XERR_NONE;
}

// Coolchildren's shader texts.
const char* g_szCoolchildrenFilter_VSCode = VYR_VS_COMMON;
const char* g_szCoolchildrenFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szCoolchildrenFilter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 300)
            VYR_CS_FLOOR_REDUCE(g, W1, 300)
            VYR_CS_ADD(b, W1, 1.0)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_FLOOR_REDUCE(r, W2, 50)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 80)
            VYR_CS_REDUCE(g, W1, 50)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT(g, 20)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 100)
            VYR_CS_BLACKS_SCALE(g, 100)
            VYR_CS_BLACKS_SCALE(b, 100)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "float lookup(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(clamp(v, 0.0, 1.0), row / 6.0)).r;\n"
    "}\n"
    "vec4 Coolchildren(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(lookup(colour.r, 0.0), lookup(colour.g, 1.0), lookup(colour.b, 2.0));\n"
    "    c = ColorSelect(c);\n"
    "    c = vec3(lookup(c.r, 3.0), lookup(c.g, 4.0), lookup(c.b, 5.0));\n"
    // Vignette on the 0..255 scale: (W, H, strength) = u_effectParam.xyz.
    "    vec3 v = c * 255.0;\n"
    "    float dx = coord.x * u_effectParam.x - u_effectParam.x / 2.0;\n"
    "    float dy = coord.y * u_effectParam.y - u_effectParam.y / 2.0;\n"
    "    float d = (dx * dx + dy * dy) * u_effectParam.z;\n"
    "    if (d > 128.0) {\n"
    "        d = max(0.0, 512.0 - (d - 128.0) * (d - 128.0) / 1024.0);\n"
    "        v = clamp(d * v / 512.0, 0.0, 255.0);\n"
    "    }\n"
    "    c = v / 255.0;\n"
    "    c = vec3(lookup(c.r, 6.0), lookup(c.g, 6.0), lookup(c.b, 6.0));\n"
    "    return vec4(c, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(Coolchildren);

// Coolchildren: the renderer's descriptor, its hooks and the filter shell.
// The block of every frame: (input width, input height, 0, 0) and the image size. It is never
// handed to the pass, so the fragment text's vignette strength u_effectParam.z reads 0 and the
// vignette step leaves the colour unchanged.
static void Coolchildren_FillConstants(CXProgramTableRender*, const _tag_XEffect_Prop_Param* prop,
                                       _tag_XEffect_DefaultConstant* k) {
    k->fEffectParam[0] = (float)prop->lWidth;
    k->fEffectParam[1] = (float)prop->lHeight;
    k->fEffectParam[2] = 0.0f;
    k->fEffectParam[3] = 0.0f;
    k->fImgSize[0] = (float)prop->lWidth;
    k->fImgSize[1] = (float)prop->lHeight;
}

static const _tag_XProgramTableDesc s_sCoolchildrenDesc = {
    "CXCoolchildrenRender",
    &g_szCoolchildrenFilter_VSCode,
    &g_szCoolchildrenFilter_BaseFSCode,
    &g_szCoolchildrenFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XCOOLCHILDREN_TABLE_ROWS, XCOOLCHILDREN_WORK_BYTES, XCoolchildren_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_KEPT,
    Coolchildren_FillConstants,
    XPROGRAMTABLE_TRACE_TABLE_NO_MEMORY,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXCoolchildrenRender, s_sCoolchildrenDesc)
VYR_DEFINE_FILTER_SHELL(Coolchildren);
