// Coolchildren's seven table rows; integer arithmetic unless said, ">>" an arithmetic shift,
// every stored value clamped to 0..255.
#include <math.h>

#include "filters/colour/xcoolchildren_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Natural cubic spline through (0, 0), (64, 107), (255, 255) in units of 2^-25.
static long Coolchildren_Curve(int64_t i) {
    // Needs 64 bits: at i = 63 the linear term alone is about 3.77e9, past a signed 32-bit range.
    int64_t v;
    if (i < 64) {
        v = (59876909 * i - 922 * i * i * i) >> 25;
    } else {
        // The segments meet at the knot: t = 0 leaves 3590324224 / 2^25 = 107.
        int64_t t = i - 64;
        v = (308 * t * t * t - 177050 * t * t + 48544676 * t + 3590324224LL) >> 25;
    }
    return XTable_Clamp255((long)v);
}

// Power blend: x moved p percent of the way towards 255 * (x / 255)^e.
static long Coolchildren_Pow(long x, double e, double p) {
    // An exponent above 1 darkens and one below 1 brightens, with 0 and 255 fixed: x = 128, e =
    // 1.4106, p = 50 goes halfway to 96.5 and returns 112.
    double r = x + (255.0 * pow(x / 255.0, e) - x) * p / 100.0;
    if (r < 0.0) r = 0.0;
    if (r > 255.0) r = 255.0;
    return (long)r;
}

// Guards the upper end only; the callers below pass sums that cannot be negative.
static long Min255(long v) { return v > 255 ? 255 : v; }

XRESULT XCoolchildren_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* v = pWork + XCOOLCHILDREN_WORK_CURVE;
    uint8_t* T1 = pWork + XCOOLCHILDREN_WORK_T1;
    uint8_t* T2 = pWork + XCOOLCHILDREN_WORK_T2;
    uint8_t* BC = pWork + XCOOLCHILDREN_WORK_BC;
    uint8_t* W = pWork + XCOOLCHILDREN_WORK_LEVEL;

    const double kGamma = 0.7089, kGammaInv = 1.4106361969248131;
    // This loop must finish first, because the next one reads T1 and T2 at computed indexes, not
    // just at i.
    for (long i = 0; i < 256; i++) {
        v[i] = (uint8_t)Coolchildren_Curve(i);
        T1[i] = (uint8_t)(i - ((i * i) >> 8));
        T2[i] = (uint8_t)XTable_Clamp255((long)sqrtf((float)(255 * i)) - i);
        // Below 53 the base of pow would be negative, which with a fractional exponent gives NaN,
        // so those entries are set to 0 directly.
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
        // For c = 0 and i = 64: s = 94, sl = 93, t = 110, self = 98 and u = 107, so the row stores
        // BC[107].
        for (long c = 0; c < 3; c++) {
            // Lighten S_k, self blend SL, lighten U_k, brightness and contrast.
            long s = Min255((128 * i + 127 * XTable_Clamp255(i + ((kS[c] * T2[i]) >> 8))) >> 8);
            long sl = Min255((255 * s) >> 8);
            long t = (sl <= 128) ? s + (((255 - 2 * sl) * T1[s]) >> 8)
                                 : s + (((2 * sl - 255) * T2[s]) >> 8);
            // Keeps self, and with it the index into T2, within 0..255.
            t = XTable_Clamp255(t);
            long self = Min255((76 * t + 179 * s) >> 8);
            long u = Min255((204 * self + 51 * XTable_Clamp255(self + ((kU[c] * T2[self]) >> 8))) >> 8);
            pRows[(3 + c) * XTABLE_ROW_SIZE + i] = BC[u];
        }
        pRows[6 * XTABLE_ROW_SIZE + i] = W[i];
    }
    return XERR_NONE;
}
