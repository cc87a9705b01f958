// Lookup-table builders. Every line of arithmetic here is part of the table values: precision,
// order and the fused steps (std::fma / std::fmaf) are exactly as the recipes define them, and the
// library is compiled with -ffp-contract=off so that nothing else is fused.
#include "gltoolkit/xsundryutil.h"

#include <math.h>
#include <string.h>

#include <cmath>

#include "platform/xplatform.h"

namespace {

// The one conversion of a computed value to a table byte: NaN gives 0, below 0 gives 0, above
// 255 gives 255 (infinities included), otherwise the value truncated toward zero.
inline unsigned char ToByte(double v) {
    if (!(v > 0.0)) return 0;  // also NaN
    if (v > 255.0) return 255;
    return (unsigned char)(int)v;
}

inline unsigned char ClampInt(long v) { return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// x >> 20 rounding toward minus infinity, for any sign.
inline int64_t FloorShift20(int64_t v) { return v >= 0 ? (v >> 20) : ~((~v) >> 20); }

// pow(i / div, e) * 255 as a byte, for a colour-balance work row.
inline int PowEntry(int i, double div, double e) { return ToByte(pow(i / div, e) * 255.0); }

inline int Min3(const int* v) { return v[0] < v[1] ? (v[0] < v[2] ? v[0] : v[2]) : (v[1] < v[2] ? v[1] : v[2]); }
inline int Max3(const int* v) { return v[0] > v[1] ? (v[0] > v[2] ? v[0] : v[2]) : (v[1] > v[2] ? v[1] : v[2]); }

// The contrast step of the brightness-contrast table (k in 20-bit fixed point; 64-bit product).
inline unsigned char ContrastStep(int u, int32_t k) {
    const int64_t q = (u <= 128) ? (int64_t)(u - 128) * u : (int64_t)(u - 128) * (255 - u);
    return ClampInt((long)(u + FloorShift20(q * (int64_t)k)));
}

}  // namespace

XEXTERN_C void XSundryUtil_CreateClipTable(unsigned char* pTable) {
    if (pTable == NULL) return;
    for (int k = 0; k < 768; k++) pTable[k] = (unsigned char)(k < 256 ? 0 : (k < 512 ? k - 256 : 255));
}

XEXTERN_C long XSundryUtil_MCreateLevelTable(unsigned char inBlack, unsigned char inWhite,
                                             unsigned char outBlack, unsigned char outWhite,
                                             unsigned char* pTable, double dGamma) {
    if (pTable == NULL) return -1;
    const double dSpan = (double)(inWhite - inBlack);
    const double dOut = (double)(outWhite - outBlack);
    for (int i = 0; i < 256; i++) {
        if (i < inBlack) {
            pTable[i] = outBlack;
        } else if (i >= inWhite) {
            pTable[i] = outWhite;
        } else {
            const double p = pow((double)(i - inBlack) / dSpan, dGamma);
            pTable[i] = ToByte(std::fma(p, dOut, (double)outBlack));
        }
    }
    return 0;
}

XEXTERN_C long XSundryUtil_MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs,
                                             int lCount, unsigned char* pTable) {
    if (pXs == NULL || pYs == NULL || pTable == NULL || lCount < 2) return -1;
    // The xs must rise strictly (equal neighbours would divide by a zero width); more than 256
    // rising byte values cannot exist, so such a count fails without reading past 256 entries.
    if (lCount > 256) return -1;
    for (int k = 0; k + 1 < lCount; k++)
        if (pXs[k + 1] <= pXs[k]) return -1;

    // Eight single-precision work arrays of lCount entries.
    const int n = lCount;
    float* pWork = (float*)XMemAlloc((size_t)n * 8 * sizeof(float));
    if (pWork == NULL) return -1;
    memset(pWork, 0, (size_t)n * 8 * sizeof(float));
    float* h = pWork;
    float* s = h + n;
    float* mu = s + n;
    float* lambda = mu + n;
    float* d = lambda + n;
    float* beta = d + n;
    float* g = beta + n;
    float* M = g + n;

    for (int k = 0; k <= n - 2; k++) {
        h[k] = (float)(pXs[k + 1] - pXs[k]);
        s[k] = (float)(pYs[k + 1] - pYs[k]) / h[k];
    }
    for (int k = 1; k <= n - 2; k++) {
        mu[k] = h[k - 1] / (h[k - 1] + h[k]);
        lambda[k] = 1.0f - mu[k];
        d[k] = 6.0f * (s[k] - s[k - 1]) / (float)(pXs[k + 1] - pXs[k - 1]);
    }

    // Natural ends M[0] = M[n - 1] = 0; the inner second derivatives exist from three points on
    // (with two points every M is 0 and the curve is the straight line).
    if (n >= 3) {
        beta[1] = 2.0f;
        g[1] = d[1];
        for (int k = 2; k <= n - 2; k++) {
            const float l = mu[k] / beta[k - 1];
            beta[k] = std::fmaf(-l, lambda[k - 1], 2.0f);
            g[k] = std::fmaf(-l, g[k - 1], d[k]);
        }
        M[n - 2] = g[n - 2] / beta[n - 2];
        for (int k = n - 3; k >= 1; k--) M[k] = std::fmaf(-lambda[k], M[k + 1], g[k]) / beta[k];
    }

    for (int x = 0; x < pXs[0]; x++) pTable[x] = pYs[0];
    for (int k = 0; k <= n - 2; k++) {
        const float b = std::fmaf(-(M[k] / 3.0f + M[k + 1] / 6.0f), h[k], s[k]);
        const double dHalfM = (double)M[k] * 0.5;
        for (int x = pXs[k]; x < pXs[k + 1]; x++) {
            const float t = (float)(x - pXs[k]);
            const float a = std::fmaf(b, t, (float)pYs[k]);
            const float c = t * (t * (t * (M[k + 1] - M[k]))) / (h[k] * 6.0f);
            double v = std::fma((double)t, dHalfM * (double)t, (double)a);
            v = v + (double)c;
            pTable[x] = ToByte(v);
        }
    }
    for (int x = pXs[n - 1]; x <= 255; x++) pTable[x] = pYs[n - 1];

    XMemFree(pWork);
    return 0;
}

XEXTERN_C long XSundryUtil_MCreateColorBalanceTable(const int pWhiteEnd[3], const int pMiddle[3],
                                                    const int pBlackEnd[3], unsigned int dwMode,
                                                    unsigned char* pTable) {
    if (pTable == NULL || pWhiteEnd == NULL || pMiddle == NULL || pBlackEnd == NULL) return XERR_INVALID_PARAM;
    if (dwMode > 1) return XERR_INVALID_PARAM;
    for (int c = 0; c < 3; c++) {
        if (pWhiteEnd[c] < -100 || pWhiteEnd[c] > 100) return XERR_INVALID_PARAM;
        if (pMiddle[c] < -100 || pMiddle[c] > 100) return XERR_INVALID_PARAM;
        if (pBlackEnd[c] < -100 || pBlackEnd[c] > 100) return XERR_INVALID_PARAM;
    }

    // Nine integer work rows: W_c, M_c, B_c for c = red, green, blue.
    int* pWork = (int*)XMemAlloc(9 * 256 * sizeof(int));
    if (pWork == NULL) return XERR_NO_MEMORY;
    memset(pWork, 0, 9 * 256 * sizeof(int));
    int* W[3] = {pWork, pWork + 256, pWork + 512};
    int* Mid[3] = {pWork + 768, pWork + 1024, pWork + 1280};
    int* B[3] = {pWork + 1536, pWork + 1792, pWork + 2048};

    if (dwMode == 0) {
        for (int c = 0; c < 3; c++) {
            const int w = pWhiteEnd[c], m = pMiddle[c], b = pBlackEnd[c];
            if (w < 0) {
                const double e = 1.0 - 0.004 * w;
                for (int i = 0; i < 256; i++) W[c][i] = PowEntry(i, 255.0, e);
            } else {
                const double e = 1.0 - 0.003 * w;
                for (int i = 0; i <= 255 - w; i++) W[c][i] = PowEntry(i, (double)(255 - w), e);
                for (int i = 256 - w; i <= 255; i++) W[c][i] = 255;
            }
            const double em = (m < 0) ? 1.0 - 0.01 * m : 1.0 - 0.005 * m;
            for (int i = 0; i < 256; i++) Mid[c][i] = PowEntry(i, 255.0, em);
            if (b < 0) {
                const double e = 1.0 - 0.005 * b;
                for (int i = 0; i < -b; i++) B[c][i] = 0;
                for (int j = 0; j <= 255 + b; j++) B[c][-b + j] = PowEntry(j, (double)(255 + b), e);
            } else {
                const double e = 1.0 - 0.003 * b;
                for (int i = 0; i < 256; i++) B[c][i] = PowEntry(i, 255.0, e);
            }
        }
    } else {
        // White ends relative to the smallest value, black ends relative to the largest.
        const int minW = Min3(pWhiteEnd);
        const int maxB = Max3(pBlackEnd);
        for (int c = 0; c < 3; c++) {
            const int dW = 255 - (pWhiteEnd[c] - minW);
            for (int i = 0; i < 256; i++) W[c][i] = (i < dW) ? (i * 255) / dW : 255;
            const int p = maxB - pBlackEnd[c];
            for (int i = 0; i < p; i++) B[c][i] = 0;
            for (int j = 0; p + j <= 255; j++) B[c][p + j] = (j * 255) / (255 - p);
        }
        // Middles by the offsets from the smallest middle value.
        const int minM = Min3(pMiddle);
        int o[3];
        for (int c = 0; c < 3; c++) o[c] = pMiddle[c] - minM;
        const int omax = Max3(o);
        const int omid = o[0] + o[1] + o[2] - omax - Min3(o);
        const int spread = Max3(pMiddle) - minM;
        const double g = (spread <= 100) ? 1.0 - 0.003 * spread : 1.0 - 0.0025 * spread;
        const double gi = 1.0 / g;
        double em = 1.0;
        if (omax != 0) {
            const double half = (double)omax / 2.0;
            if ((double)omid >= half) {
                em = std::fma((double)omid, 2.0 * (g - 1.0) / (double)omax, 2.0) - g;
            } else {
                em = std::fma((double)omid, (gi - 1.0) / (0.0 - half), 1.0) - half * (gi - 1.0) / (0.0 - half);
            }
        }
        for (int c = 0; c < 3; c++) {
            if (o[c] == omax)
                for (int i = 0; i < 256; i++) Mid[c][i] = PowEntry(i, 255.0, g);
            if (o[c] == 0)
                for (int i = 0; i < 256; i++) Mid[c][i] = PowEntry(i, 255.0, gi);
            if (o[c] == omid)
                for (int i = 0; i < 256; i++) Mid[c][i] = PowEntry(i, 255.0, em);
        }
    }

    // The white end first, then the black end, then the middle.
    for (int c = 0; c < 3; c++)
        for (int i = 0; i < 256; i++) pTable[c * 256 + i] = (unsigned char)Mid[c][B[c][W[c][i]]];

    XMemFree(pWork);
    return XERR_NONE;
}

XEXTERN_C long XSundryUtil_MCreateBrightnessContrastTable(int lBrightness, int lContrast,
                                                          unsigned char* pTable) {
    if (pTable == NULL) return -1;

    // The first exponent from the magnitude, in single precision, compared in single precision.
    const float fA = fabsf((float)lBrightness);
    const double A = (double)fA;
    double g1;
    if (fA <= 50.0f)
        g1 = A * 0.76 / 50 + 1;
    else if (fA <= 100.0f)
        g1 = (A - 50) * (2.7 - 1.76) / 50 + 1.76;
    else
        g1 = (A - 100) * (4.5 - 2.7) / 50 + 2.7;

    // The second exponent; the slopes are the double values of the written differences.
    double g2;
    if (lBrightness >= 0) {
        const double br = (double)lBrightness;
        if (lBrightness <= 50)
            g2 = br * (1.12 - 1.0) / 50 + 1;
        else if (lBrightness <= 100)
            g2 = (br - 50) * (1.19 - 1.12) / 50 + 1.12;
        else
            g2 = (br - 100) * (1.37 - 1.19) / 50 + 1.19;
    } else {
        if (fA <= 50.0f)
            g2 = A * (1.12 - 1.0) / 50 + 1;
        else if (fA <= 100.0f)
            g2 = (A - 50) * (1.13 - 1.12) / 50 + 1.12;
        else
            g2 = (A - 100) * (1.135 - 1.13) / 50 + 1.135;
        g1 = 1 / g1;
        g2 = 1 / g2;
    }

    // The contrast factor in 20-bit fixed point, held to the 32-bit range.
    double dK = (double)lContrast / 100 * 0.006 * 1048576;
    if (dK > 2147483647.0) dK = 2147483647.0;
    if (dK < -2147483648.0) dK = -2147483648.0;
    const int32_t k = (int32_t)dK;

    if (lBrightness == 0 && k != 0) {
        for (int i = 0; i < 256; i++) pTable[i] = ContrastStep(i, k);
        return 0;
    }
    for (int j = 0; j < 256; j++) {
        const double x = (double)(255 - j) / 255;
        const double y = pow(x, g1);
        const double v = pow(std::fma(-y, 255.0, 255.0) / 255, g2) * 255;
        // trunc to 32 bits (NaN gives 0, out-of-range values the nearest 32-bit value).
        int32_t base;
        if (v != v)
            base = 0;
        else if (v >= 2147483647.0)
            base = INT32_MAX;
        else if (v <= -2147483648.0)
            base = INT32_MIN;
        else
            base = (int32_t)v;
        if (base < 0)
            pTable[j] = 0;
        else if (base > 255)
            pTable[j] = 255;
        else
            pTable[j] = (k == 0) ? (unsigned char)base : ContrastStep(base, k);
    }
    return 0;
}

XEXTERN_C long XSundryUtil_MCreateBrightColorsTable(int lLevel, unsigned char* pTable) {
    if (pTable == NULL) return -1;
    if (lLevel < 1) return 0;
    const double level = (double)lLevel;
    const double P = pow(0.1, 4) * 1.2571 * level;
    const double S = std::fma(level, P, level * 0.0094);
    const double K = (S + 1.0171 - 1) / pow(0.8, 2);
    for (int i = 0; i < 256; i++) {
        const double x = i / 255.0;
        const double e = std::fma(K, pow(x, 2), 1.0);
        const double v = std::fma(1 - pow(1 - x, e), 255.0, 0.5);
        pTable[i] = ToByte(v);
    }
    return 0;
}

XEXTERN_C long XSundryUtil_MCreateGradientMapTable(const uint64_t* pColours,
                                                   const unsigned char* pPositions, int lCount,
                                                   unsigned char* pTable) {
    if (pColours == NULL || pPositions == NULL || pTable == NULL || lCount < 1) return -1;
    const int shifts[3] = {16, 8, 0};  // red, green, blue
    for (int i = 0; i < 256; i++) {
        for (int c = 0; c < 3; c++) pTable[c * 256 + i] = (unsigned char)i;
        for (int k = 0; k + 1 < lCount; k++) {
            const int p0 = pPositions[k], p1 = pPositions[k + 1];
            if (p0 <= i && i < p1) {
                for (int c = 0; c < 3; c++) {
                    const int c0 = (int)((pColours[k] >> shifts[c]) & 0xFF);
                    const int c1 = (int)((pColours[k + 1] >> shifts[c]) & 0xFF);
                    pTable[c * 256 + i] = ClampInt(c0 + ((c1 - c0) * (i - p0)) / (p1 - p0));
                }
                break;
            }
        }
        if (i == pPositions[lCount - 1])
            for (int c = 0; c < 3; c++)
                pTable[c * 256 + i] = (unsigned char)((pColours[lCount - 1] >> shifts[c]) & 0xFF);
    }
    return 0;
}
