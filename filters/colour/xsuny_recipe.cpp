// Suny's 771 table rows, in integer fixed point (n * 2^20 is the value n) apart from the gamma
// steps, which are computed in double.
#include "filters/colour/xsuny_recipe.h"

#include <math.h>

// x >> n rounding toward minus infinity, whatever the sign.
static inline long FloorShift(long v, int n) {
    const long d = 1L << n;
    // Plain division truncates toward zero, so negatives are biased by d - 1 first: v = -5, n = 1
    // gives -((5 + 1) / 2) = -3, where -5 / 2 would give -2.
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

static inline long Clip(long v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// clip(trunc(pow(v / 255, e) * 255)) in double.
static inline long Pw(long v, double e) { return (long)XTable_ToByte(pow((double)v / 255, e) * 255); }

// Expects i in 0..255. A later cubic segment works on t, the distance from its start, so its first
// term is the value there: red at i = 70 gives 99. The sums stay below 2^31, so a 32-bit long is
// enough.
long XSuny_BaseCurve(long lChannel, long i) {
    long P;
    if (lChannel == 0) {
        if (i <= 69) {
            P = (30L << 20) + 991741 * i + 8 * i * i * i;
        } else if (i <= 163) {
            const long t = i - 70;
            P = (99L << 20) + 1117306 * t + 1793 * t * t - 26 * t * t * t;
        } else {
            const long t = i - 164;
            P = (193L << 20) + 742497 * t - 5781 * t * t + 21 * t * t * t;
        }
    } else if (lChannel == 1) {
        if (i <= 57) {
            P = 1179756 * i - 6 * i * i * i;
        } else if (i <= 182) {
            const long t = i - 58;
            P = (64L << 20) + 1111635 * t - 1174 * t * t + 3 * t * t * t;
        } else {
            const long t = i - 183;
            P = (186L << 20) + 993770 * t + 231 * t * t - t * t * t;
        }
    } else {
        if (i <= 73) {
            P = 857917 * i + 3 * i * i * i;
        } else if (i <= 234) {
            const long t = i - 74;
            P = (62L << 20) + 919775 * t + 835 * t * t - t * t * t;
        } else {
            // Blue is flat from 235 up and returns a plain byte value, bypassing the fixed-point
            // shift below.
            return 217;
        }
    }
    return FloorShift(P, 20);
}

// Rises linearly up to k = 128, then holds: k = 64 gives 174 + 19 = 193 for red and 63 + 82 = 145
// for blue, where 82.5 is floored.
long XSuny_LayerColour(long lChannel, long k) {
    static const long kBase[3] = {174, 88, 63}, kRise[3] = {38, 144, 165};
    if (lChannel < 0 || lChannel > 2) return 0;
    const long m = k < 128 ? k : 128;
    return kBase[lChannel] + FloorShift(kRise[lChannel] * m, 7);
}

XRESULT XSuny_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;

    // Tone rows: base curve, blend with the identity, midtone lift, two gamma steps.
    static const double kGamma[3][2] = {{0.895, 0.9210526315789475},
                                        {1.1173184357541899, 0.9210526315789475},
                                        {1.1173184357541899, 1.0857142857142856}};
    for (long c = 0; c < 3; c++) {
        for (long i = 0; i < 256; i++) {
            // The weights 158 and 98 add up to 256, hence the shift by 8. Red at i = 70: (158 * 99
            // + 98 * 70) / 256 floors to 87.
            const long m = FloorShift(158 * XSuny_BaseCurve(c, i) + 98 * i, 8);
            // The lift is a tent that peaks at m = 128 with 50 and falls to 0 at both ends; m = 87
            // gains 33 and becomes 120.
            const long lifted = m <= 128 ? Clip(m + FloorShift(50 * m, 7)) : Clip(m + FloorShift(50 * (255 - m), 7));
            // Both gamma steps truncate to a byte, so merging them into a single power would
            // change some entries.
            pRows[c * XTABLE_ROW_SIZE + i] = (uint8_t)Pw(Pw(lifted, kGamma[c][0]), kGamma[c][1]);
        }
    }

    // Grey-indexed rows: every channel value blended with the layer colour of each grey level.
    long A[256], R[256];
    // These terms depend on i alone, so they are computed once and shared by the 768 grey-indexed
    // rows. R[128] is 180 - 128 = 52, and R is 0 at both 0 and 255.
    for (long i = 0; i < 256; i++) {
        A[i] = i - FloorShift(i * i, 8);
        R[i] = (long)sqrtf((float)(255 * i)) - i;
    }
    for (long c = 0; c < 3; c++) {
        for (long k = 0; k < 256; k++) {
            const long L = XSuny_LayerColour(c, k);
            // Green (c = 1) at grey level 10 lands in row 3 + 256 + 10 = 269; the shader's row
            // offsets depend on this layout.
            uint8_t* row = pRows + (XSUNY_GREY_ROW0 + c * 256 + k) * XTABLE_ROW_SIZE;
            for (long i = 0; i < 256; i++) {
                const long v = L > 128 ? i + FloorShift((L - 128) * R[i], 7) : i + FloorShift((128 - L) * A[i], 7);
                row[i] = (uint8_t)Clip(v);
            }
        }
    }
    return XERR_NONE;
}
