// LomoMagicSoft's table rows. Polynomials are in 20-bit fixed point (n << 20 is the value n),
// ">>" an arithmetic shift, every intermediate byte clamped to 0..255.
#include <math.h>

#include "filters/colour/xlomomagicsoft_recipe.h"

namespace {

// Fills three 256-byte rows, red, green and blue, with a tone curve worked out entry by entry in
// integer steps. Each index first goes through P1 and Y2, which all channels share, then splits:
// red takes the linear stretch B, green the value A, blue the spline. Each branch ends in three
// power steps, Lift and its own output curve. Stages pass on whole bytes, so their rounding is
// part of the result, and merging or reordering them changes the table.
const int64_t kOne = (int64_t)1 << 20;

long Clip(int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : (long)v); }

// x - (trunc((255 - x) * f) >> 5), f in single precision.
long Q(long x, float f) {
    // The result can drop below zero, so callers clip it: x = 0 with f = 1.4285715 gives 364 >> 5
    // = 11, hence -11.
    int64_t t = (int64_t)((float)(255 - x) * f);
    return (long)(x - (t >> 5));
}

// 255 * (v / 255)^e in double, truncated and clamped.
long Pw(long v, double e) {
    double r = pow(v / 255.0, e) * 255.0;
    // Written as a negated test so that a NaN also gives 0, as v = 0 does.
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
    // Works out to 115 (128 / 2^0.15 is about 115.4), so the curve passes through (0, 0), (115,
    // 128), (116, 129) and (255, 255).
    s.k = (long)(128.0 / pow(2.0, 0.1499999999999999) + 0.5);
    const float k = (float)s.k;
    const float h0 = k, h2 = 254.0f - k;
    const float a0 = 128.0f / h0, a2 = 126.0f / h2;
    const float m0 = h0 / (h0 + 1.0f), m1 = 1.0f / (h2 + 1.0f);
    const float dd0 = (1.0f - a0) / (k + 1.0f), dd1 = (a2 - 1.0f) / (255.0f - k);
    // M1 and M2 are the second derivatives at the two inner knots, from the 2x2 system left once
    // both ends are set to zero; M2 needs M1 first.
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

// Returns the 20-bit value unshifted, unlike the other curves here; the caller shifts and clips
// it.
int64_t P1(int64_t i) {
    if (i <= 53) return 1238286 * i - 5 * i * i * i;
    if (i <= 190) {
        int64_t t = i - 54;
        return 63 * kOne + 1193442 * t - 830 * t * t;
    }
    int64_t t = i - 191;
    return 202 * kOne + 918535 * t - 1176 * t * t + 6 * t * t * t;
}

long Y2(int64_t y1) {
    // A flat top that carries on from the last cubic, which reaches 219 at 245. At the other end
    // y1 = 0 gives 26, so black is already raised here.
    if (y1 > 245) return 220;
    int64_t v;
    if (y1 <= 63) {
        v = 26 * kOne + 456778 * y1 + 28 * y1 * y1 * y1;
    } else if (y1 <= 193) {
        int64_t t = y1 - 64;
        v = 61 * kOne + 806762 * t + 5468 * t * t - 28 * t * t * t;
    } else {
        int64_t t = y1 - 194;
        v = 190 * kOne + 797099 * t - 5542 * t * t + 35 * t * t * t;
    }
    return Clip(v >> 20);
}

// Adds most in the mid-tones and nothing at 0 or 255: 127 becomes 127 + (3810 >> 8) = 141.
long Lift(long v) { return v <= 127 ? v + ((30 * v) >> 8) : v + ((30 * (255 - v)) >> 8); }

long OutRed(int64_t x) {
    int64_t v;
    if (x <= 61) {
        v = 394362 * x + 73 * x * x * x;
    } else if (x <= 115) {
        int64_t t = x - 62;
        v = 40 * kOne + 1240777 * t + 13651 * t * t - 125 * t * t * t;
    } else {
        int64_t t = x - 116;
        v = 123 * kOne + 1616346 * t - 6696 * t * t + 16 * t * t * t;
    }
    return Clip(v >> 20);
}

long OutGreen(int64_t x) {
    int64_t v;
    if (x <= 10) {
        // Inputs up to 10 go to black, and the next piece also starts from 0 at x = 11.
        v = 0;
    } else if (x <= 67) {
        int64_t t = x - 11;
        v = 1227834 * t + t * t * t;
    } else if (x <= 186) {
        int64_t t = x - 68;
        v = 67 * kOne + 1241941 * t + 247 * t * t - 7 * t * t * t;
    } else {
        int64_t t = x - 187;
        v = 199 * kOne + 976045 * t - 2481 * t * t + 12 * t * t * t;
    }
    return Clip(v >> 20);
}

long OutBlue(int64_t x) {
    int64_t v;
    if (x <= 57) {
        v = 1315395 * x - 14 * x * x * x;
    } else if (x <= 191) {
        int64_t t = x - 58;
        v = 70 * kOne + 1165777 * t - 2579 * t * t + 7 * t * t * t;
    } else {
        int64_t t = x - 192;
        v = 191 * kOne + 854661 * t + 257 * t * t - t * t * t;
    }
    return Clip(v >> 20);
}

}  // namespace

long XLomoMagicSoft_SplineKnot() { return MakeSpline().k; }

long XLomoMagicSoft_Spline(long x) {
    if (x < 0) x = 0;
    if (x > 255) x = 255;
    return EvalSpline(MakeSpline(), x);
}

// The second parameter is ignored, so null will do; pRows must hold three full rows.
XRESULT XLomoMagicSoft_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    const Spline sp = MakeSpline();
    for (long i = 0; i < 256; i++) {
        const long y1 = Clip(P1(i) >> 20);
        const long y2 = Y2(y1);
        const long A = Clip(Q(y2, 0.2857143f));
        // Cuts the shadows: y2 = 42 gives -20 >> 8 = -1, clipped to 0, while 43 gives 1.
        const long B = Clip((306 * y2 - 12872) >> 8);
        const long Sp = EvalSpline(sp, y2);
        const long F = Clip(Q(B, 1.4285715f));
        const long G = Clip(Q(Clip(A), 0.71428573f));
        const long H = Clip(Q(F, 0.71428573f));
        const long I = Clip((Sp * 223) >> 8);

        long v = Pw(H, 0.9729999899864197);
        v = Pw(v, 0.9668508768081665);
        // The byte is truncated after each power, so the three exponents can't be multiplied into
        // one.
        v = Pw(v, 0.9708738327026367);
        // A gain of about 1.03, so 200 becomes 206; blue has no such step.
        const long X = Clip((v * 4228) >> 12);
        v = Pw(G, 1.0277491807937622);
        v = Pw(v, 1.0342856645584106);
        v = Pw(v, 0.9708738327026367);
        const long Y = Clip((v * 4228) >> 12);
        v = Pw(I, 1.0277491807937622);
        v = Pw(v, 0.9668508768081665);
        const long Z = Pw(v, 1.0299999713897705);

        pRows[0 * XTABLE_ROW_SIZE + i] = (uint8_t)OutRed(Clip(Lift(X)));
        pRows[1 * XTABLE_ROW_SIZE + i] = (uint8_t)OutGreen(Clip(Lift(Y)));
        pRows[2 * XTABLE_ROW_SIZE + i] = (uint8_t)OutBlue(Clip(Lift(Z)));
    }
    return XERR_NONE;
}
