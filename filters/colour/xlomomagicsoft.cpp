// LomoMagicSoft: a soft lomo grade through three rows of a long fixed-point chain.
//
// LomoMagicSoft's table: three rows (red, green, blue), each entry the end of a fixed-point chain
// of curves, screen-like steps, a natural spline, gamma steps and output curves.
#include "filters/colour/xcolourfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// LomoMagicSoft's table rows. Polynomials are in 20-bit fixed point (n << 20 is the value n),
// ">>" an arithmetic shift, every intermediate byte clamped to 0..255.
namespace {

const int64_t kOne = (int64_t)1 << 20;

long Clip(int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : (long)v); }

// x - (trunc((255 - x) * f) >> 5), f in single precision.
long Q(long x, float f) {
    int64_t t = (int64_t)((float)(255 - x) * f);
    return (long)(x - (t >> 5));
}

// 255 * (v / 255)^e in double, truncated and clamped.
long Pw(long v, double e) {
    double r = pow(v / 255.0, e) * 255.0;
    if (!(r > 0.0)) return 0;
    if (r > 255.0) return 255;
    return (long)r;
}

// The spline's knot and its segment coefficients (units of 2^-20), computed once per table.
struct Spline {
    long k;
    int64_t b0, d0, b1, c1, d1, b2, c2, d2;
};

Spline MakeSpline() {
    Spline s;
    s.k = (long)(128.0 / pow(2.0, 0.1499999999999999) + 0.5);
    const float k = (float)s.k;
    const float h0 = k, h2 = 254.0f - k;
    const float a0 = 128.0f / h0, a2 = 126.0f / h2;
    const float m0 = h0 / (h0 + 1.0f), m1 = 1.0f / (h2 + 1.0f);
    const float dd0 = (1.0f - a0) / (k + 1.0f), dd1 = (a2 - 1.0f) / (255.0f - k);
    const float M1 = (6.0f * dd0 - 3.0f * (1.0f - m0) * dd1) / (2.0f - 0.5f * m1 * (1.0f - m0));
    const float M2 = (6.0f * dd1 - m1 * M1) / 2.0f;
    const double scale = 1048576.0;
    s.b0 = (int64_t)((double)(a0 - (M1 / 6.0f) * h0) * scale);
    s.d0 = (int64_t)((double)M1 * scale / (double)(6.0f * h0));
    s.b1 = (int64_t)((double)(1.0f - (M1 / 3.0f + M2 / 6.0f)) * scale);
    s.c1 = (int64_t)((double)M1 * scale * 0.5);
    s.d1 = (int64_t)((double)(M2 - M1) * scale / 6.0);
    s.b2 = (int64_t)((double)(a2 - (M2 / 3.0f) * h2) * scale);
    s.c2 = (int64_t)((double)M2 * scale * 0.5);
    s.d2 = (int64_t)(-(double)M2 * scale / (double)(6.0f * h2));
    return s;
}

long EvalSpline(const Spline& s, long x) {
    int64_t v;
    if (x < s.k) {
        int64_t t = x;
        v = s.b0 * t + s.d0 * t * t * t;
    } else if (x == s.k) {
        int64_t t = x - s.k;  // the middle segment is one step wide: only t = 0
        v = 128 * kOne + s.b1 * t + s.c1 * t * t + s.d1 * t * t * t;
    } else {
        int64_t t = x - (s.k + 1);
        v = 129 * kOne + s.b2 * t + s.c2 * t * t + s.d2 * t * t * t;
    }
    return Clip(v >> 20);
}

// One piece of a piecewise cubic: for first <= x <= last (the final piece takes the rest),
// t = x - first and v = (base << 20) + c1 t + c2 t^2 + c3 t^3.
struct Piece {
    int64_t last, first, base, c1, c2, c3;
};

// The cubic of the piece that holds x (pieces in ascending order).
template <int N>
int64_t EvalPieces(const Piece (&p)[N], int64_t x) {
    int k = 0;
    while (k < N - 1 && x > p[k].last) k++;
    const int64_t t = x - p[k].first;
    return p[k].base * kOne + p[k].c1 * t + p[k].c2 * t * t + p[k].c3 * t * t * t;
}

// The same, shifted back to a byte and clamped.
template <int N>
long EvalPiecesByte(const Piece (&p)[N], int64_t x) {
    return Clip(EvalPieces(p, x) >> 20);
}

// The chain's five curves, {last, first, base, c1, c2, c3} a piece.
const Piece kP1[] = {{53, 0, 0, 1238286, 0, -5},
                     {190, 54, 63, 1193442, -830, 0},
                     {255, 191, 202, 918535, -1176, 6}};
const Piece kY2[] = {{63, 0, 26, 456778, 0, 28},
                     {193, 64, 61, 806762, 5468, -28},
                     {255, 194, 190, 797099, -5542, 35}};
const Piece kOutRed[] = {{61, 0, 0, 394362, 0, 73},
                         {115, 62, 40, 1240777, 13651, -125},
                         {255, 116, 123, 1616346, -6696, 16}};
const Piece kOutGreen[] = {{10, 0, 0, 0, 0, 0},
                           {67, 11, 0, 1227834, 0, 1},
                           {186, 68, 67, 1241941, 247, -7},
                           {255, 187, 199, 976045, -2481, 12}};
const Piece kOutBlue[] = {{57, 0, 0, 1315395, 0, -14},
                          {191, 58, 70, 1165777, -2579, 7},
                          {255, 192, 191, 854661, 257, -1}};

long Y2(int64_t y1) { return y1 > 245 ? 220 : EvalPiecesByte(kY2, y1); }

long Lift(long v) { return v <= 127 ? v + ((30 * v) >> 8) : v + ((30 * (255 - v)) >> 8); }

}  // namespace

long XLomoMagicSoft_SplineKnot() { return MakeSpline().k; }

long XLomoMagicSoft_Spline(long x) {
    if (x < 0) x = 0;
    if (x > 255) x = 255;
    return EvalSpline(MakeSpline(), x);
}

XRESULT XLomoMagicSoft_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    const Spline sp = MakeSpline();
    for (long i = 0; i < 256; i++) {
        const long y1 = EvalPiecesByte(kP1, i);
        const long y2 = Y2(y1);
        const long A = Clip(Q(y2, 0.2857143f));
        const long B = Clip((306 * y2 - 12872) >> 8);
        const long Sp = EvalSpline(sp, y2);
        const long F = Clip(Q(B, 1.4285715f));
        const long G = Clip(Q(Clip(A), 0.71428573f));
        const long H = Clip(Q(F, 0.71428573f));
        const long I = Clip((Sp * 223) >> 8);

        long v = Pw(H, 0.9729999899864197);
        v = Pw(v, 0.9668508768081665);
        v = Pw(v, 0.9708738327026367);
        const long X = Clip((v * 4228) >> 12);
        v = Pw(G, 1.0277491807937622);
        v = Pw(v, 1.0342856645584106);
        v = Pw(v, 0.9708738327026367);
        const long Y = Clip((v * 4228) >> 12);
        v = Pw(I, 1.0277491807937622);
        v = Pw(v, 0.9668508768081665);
        const long Z = Pw(v, 1.0299999713897705);

        pRows[0 * XTABLE_ROW_SIZE + i] = (uint8_t)EvalPiecesByte(kOutRed, Clip(Lift(X)));
        pRows[1 * XTABLE_ROW_SIZE + i] = (uint8_t)EvalPiecesByte(kOutGreen, Clip(Lift(Y)));
        pRows[2 * XTABLE_ROW_SIZE + i] = (uint8_t)EvalPiecesByte(kOutBlue, Clip(Lift(Z)));
    }
    return XERR_NONE;
}

// LomoMagicSoft's shader texts.
const char* g_szLomoMagicSoftFilter_VSCode = VYR_VS_COMMON;
const char* g_szLomoMagicSoftFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szLomoMagicSoftFilter_FSCode =
    "vec4 LomoMagicSoft(vec4 colour)\n"
    "{\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    VYR_FS_MAIN_COLOUR(LomoMagicSoft);

// LomoMagicSoft: the renderer's descriptor, its table texture and the filter shell.
#define LOMOMAGICSOFT_TAG "OMBRIX_ENG"

// The table texture: reports a failing texture with its own line and keeps the texture object
// as it is (the caller's release takes it); traces nothing on success.
static XRESULT LomoMagicSoft_BuildTable(CXProgramTableRender*, CXGLTexture* pTable) {
    const long bytes = XLOMOMAGICSOFT_TABLE_ROWS * XTABLE_ROW_SIZE;
    uint8_t* mem = (uint8_t*)XMemAlloc(bytes);
    if (mem == nullptr) {
        pTable->Deinit(1);
        return XERR_NO_MEMORY;
    }
    XMemSet(mem, 0, bytes);
    XLomoMagicSoft_BuildTableRows(mem, nullptr);
    XRESULT res = XTable_InitRowsTexture(pTable, mem, XLOMOMAGICSOFT_TABLE_ROWS);
    XMemFree(mem);  // the texture keeps the data
    if (res != XERR_NONE)
        XOS_Trace(LOMOMAGICSOFT_TAG,
                  "==>CXLomoMagicSoftRender::CreateTableTexture(): [ERROR] fail to create table texture, res=0x%x",
                  (unsigned)res);
    return res;
}

static const _tag_XProgramTableDesc s_sLomoMagicSoftDesc = {
    "CXLomoMagicSoftRender",
    &g_szLomoMagicSoftFilter_VSCode,
    &g_szLomoMagicSoftFilter_BaseFSCode,
    &g_szLomoMagicSoftFilter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XLOMOMAGICSOFT_TABLE_ROWS, 0, nullptr, LomoMagicSoft_BuildTable, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXLomoMagicSoftRender, s_sLomoMagicSoftDesc)
VYR_DEFINE_FILTER_SHELL(LomoMagicSoft);
