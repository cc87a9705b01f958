// Reference lookup tables computed from their formulas, step by step, for the table tests.
#include "gltoolkit/tables_oracle.h"

#include <cmath>

namespace oracle {
namespace {

// An out-of-line product: its result is rounded before any addition sees it, also when the
// caller is compiled with fusing on. Used wherever a formula adds to an unfused product.
#if defined(__clang__)
__attribute__((noinline)) double Product(double a, double b) { return a * b; }
#elif defined(__GNUC__)
// GCC can also make a specialised copy of a function for a constant argument, and callers here
// pass constants such as 0.004, so noclone goes with noinline.
__attribute__((noinline, noclone)) double Product(double a, double b) { return a * b; }
#else
double Product(double a, double b) { return a * b; }
#endif

// A value to a table byte: NaN -> 0, below 0 -> 0, above 255 -> 255, else truncated.
uint8_t Byte(double v) {
    // NaN has to go first: both comparisons below are false for it, and converting NaN to an
    // integer type is undefined.
    if (std::isnan(v)) return 0;
    if (v < 0.0) return 0;
    if (v > 255.0) return 255;
    // Nothing is rounded to nearest here: 254.99 becomes 254. A caller that wants rounding adds
    // 0.5 beforehand, as BrightColours does.
    return static_cast<uint8_t>(std::trunc(v));
}

// The integer counterpart of Byte, for sums that are already whole numbers.
uint8_t ClampByte(int64_t v) {
    if (v < 0) return 0;
    if (v > 255) return 255;
    return static_cast<uint8_t>(v);
}

// Floor division by 2^20 for a signed value (an arithmetic right shift by 20).
int64_t FloorDiv2p20(int64_t v) {
    const int64_t d = int64_t(1) << 20;
    // C++ division truncates toward zero, so a negative quotient with a remainder comes out one
    // too high. For -7729152 the quotient is -7 with a remainder, and the correction makes it -8.
    int64_t q = v / d;
    if ((v % d) != 0 && v < 0) q -= 1;
    return q;
}

// pow(v / div, e) * 255 as a byte (one colour-balance entry).
int PowByte(int v, double div, double e) { return Byte(std::pow(static_cast<double>(v) / div, e) * 255.0); }

}  // namespace

Rows3 Clip() {
    Rows3 t{};
    // Indexes are shifted by 256 so that negative values can be looked up: v = 44 is stored in
    // entry 300.
    for (int v = -256; v < 512; v++) t[v + 256] = ClampByte(v);
    return t;
}

Row Level(int inBlack, int inWhite, int outBlack, int outWhite, double gamma) {
    Row r{};
    for (int i = 0; i < 256; i++) {
        // The two flat ends are taken first, so whatever reaches the division satisfies inBlack <=
        // i < inWhite and the divisor is positive.
        if (i < inBlack) {
            r[i] = static_cast<uint8_t>(outBlack);
            continue;
        }
        if (i >= inWhite) {
            r[i] = static_cast<uint8_t>(outWhite);
            continue;
        }
        const double ratio = static_cast<double>(i - inBlack) / static_cast<double>(inWhite - inBlack);
        // The product and outBlack are rounded once, together. The range may be negative: with
        // outBlack 255 and outWhite 0 the row falls instead of rising.
        r[i] = Byte(std::fma(std::pow(ratio, gamma), static_cast<double>(outWhite - outBlack),
                             static_cast<double>(outBlack)));
    }
    return r;
}

std::vector<float> CurveSecondDerivatives(const std::vector<Point>& pts) {
    const size_t n = pts.size();
    std::vector<float> M(n, 0.0f);
    // One or two points have no inner knot, so all second derivatives stay 0 and the curve is a
    // straight line. The indexes 1 and n - 2 below also need n >= 3.
    if (n < 3) return M;
    std::vector<float> h(n - 1), s(n - 1);
    for (size_t k = 0; k + 1 < n; k++) {
        h[k] = static_cast<float>(pts[k + 1].x - pts[k].x);
        s[k] = static_cast<float>(pts[k + 1].y - pts[k].y) / h[k];
    }
    // Row k of the system: mu M[k-1] + 2 M[k] + lambda M[k+1] = d.
    std::vector<float> mu(n), lam(n), d(n), beta(n), g(n);
    // Each inner knot gives one row, divided through by h[k-1] + h[k], which makes mu + lambda = 1
    // and the diagonal 2.
    for (size_t k = 1; k + 1 < n; k++) {
        mu[k] = h[k - 1] / (h[k - 1] + h[k]);
        lam[k] = 1.0f - mu[k];
        d[k] = 6.0f * (s[k] - s[k - 1]) / static_cast<float>(pts[k + 1].x - pts[k - 1].x);
    }
    // Forward elimination starts at row 1 without a mu term because M[0] is 0.
    beta[1] = 2.0f;
    g[1] = d[1];
    for (size_t k = 2; k + 1 < n; k++) {
        const float l = mu[k] / beta[k - 1];
        // std::fmaf rounds once. A separate multiply and add could differ in the last bit, and the
        // tests compare for equality.
        beta[k] = std::fmaf(-l, lam[k - 1], 2.0f);
        g[k] = std::fmaf(-l, g[k - 1], d[k]);
    }
    M[n - 2] = g[n - 2] / beta[n - 2];
    // The condition tests k before lowering it, so k runs from n - 3 down to 1. With three points
    // the loop is empty and M[1] is just g[1] / beta[1].
    for (size_t k = n - 2; k-- > 1;) M[k] = std::fmaf(-lam[k], M[k + 1], g[k]) / beta[k];
    return M;
}

// Works out a complete row locally and stores it at the end, so *out is untouched when the points
// are refused. Each x is evaluated as a cubic in the distance t from the left knot of its segment.
bool Curve(const std::vector<Point>& pts, Row* out) {
    const size_t n = pts.size();
    if (n < 2) return false;
    for (size_t k = 0; k + 1 < n; k++)
        if (pts[k + 1].x <= pts[k].x) return false;
    const std::vector<float> M = CurveSecondDerivatives(pts);
    Row r{};
    for (int x = 0; x < 256; x++) {
        if (x < pts[0].x) {
            r[x] = static_cast<uint8_t>(pts[0].y);
            continue;
        }
        // Taking the last x here as well means that the search below always finds a segment with x
        // < pts[k + 1].x.
        if (x >= pts[n - 1].x) {
            r[x] = static_cast<uint8_t>(pts[n - 1].y);
            continue;
        }
        size_t k = 0;
        while (!(pts[k].x <= x && x < pts[k + 1].x)) k++;
        const float h = static_cast<float>(pts[k + 1].x - pts[k].x);
        const float s = static_cast<float>(pts[k + 1].y - pts[k].y) / h;
        const float t = static_cast<float>(x - pts[k].x);
        // The slope at the left knot: the chord slope s less h * (M[k] / 3 + M[k+1] / 6).
        const float b = std::fmaf(M[k] / 3.0f + M[k + 1] / 6.0f, -h, s);
        const float a = std::fmaf(b, t, static_cast<float>(pts[k].y));
        // The cubic term, in single precision. The nesting of the products fixes the order of
        // rounding, so regrouping them may change the result.
        const float c = t * (t * (t * (M[k + 1] - M[k]))) / (h * 6.0f);
        // The quadratic term is computed in double while a and c were already rounded to float.
        // This mix of precisions is part of the result.
        const double quad = (static_cast<double>(M[k]) * 0.5) * static_cast<double>(t);
        const double v = std::fma(static_cast<double>(t), quad, static_cast<double>(a)) + static_cast<double>(c);
        r[x] = Byte(v);
    }
    *out = r;
    return true;
}

// Builds a white, a black and a middle row per channel and chains them. Mode 0 treats each channel
// by itself; mode 1 measures every offset against the other channels.
Rows3 ColourBalance(const int white[3], const int middle[3], const int black[3], int mode) {
    int Wt[3][256], Mt[3][256], Bt[3][256];
    for (int ch = 0; ch < 3; ch++) {
        if (mode == 0) {
            const int w = white[ch], m = middle[ch], b = black[ch];
            for (int i = 0; i < 256; i++) {
                if (w < 0)
                    Wt[ch][i] = PowByte(i, 255.0, 1.0 - Product(0.004, w));
                else
                    Wt[ch][i] = (i <= 255 - w) ? PowByte(i, 255.0 - w, 1.0 - Product(0.003, w)) : 255;
                Mt[ch][i] = PowByte(i, 255.0, m < 0 ? 1.0 - Product(0.01, m) : 1.0 - Product(0.005, m));
                if (b < 0)
                    Bt[ch][i] = (i < -b) ? 0 : PowByte(i + b, 255.0 + b, 1.0 - Product(0.005, b));
                else
                    Bt[ch][i] = PowByte(i, 255.0, 1.0 - Product(0.003, b));
            }
        }
    }
    if (mode == 1) {
        int minW = white[0], maxB = black[0], minM = middle[0], maxM = middle[0];
        for (int ch = 1; ch < 3; ch++) {
            if (white[ch] < minW) minW = white[ch];
            if (black[ch] > maxB) maxB = black[ch];
            if (middle[ch] < minM) minM = middle[ch];
            if (middle[ch] > maxM) maxM = middle[ch];
        }
        // Offsets are taken from the smallest one, so at least one channel has o = 0.
        int o[3] = {middle[0] - minM, middle[1] - minM, middle[2] - minM};
        int sorted[3] = {o[0], o[1], o[2]};
        for (int a = 0; a < 3; a++)
            for (int b = a + 1; b < 3; b++)
                if (sorted[b] < sorted[a]) {
                    const int tmp = sorted[a];
                    sorted[a] = sorted[b];
                    sorted[b] = tmp;
                }
        const int omid = sorted[1], omax = sorted[2];
        const int spread = maxM - minM;
        const double g = spread <= 100 ? 1.0 - Product(0.003, spread) : 1.0 - Product(0.0025, spread);
        const double gi = 1.0 / g;
        // The exponent of the middle channel. It moves from gi at omid = 0 through 1 at omid =
        // omax / 2 to g at omid = omax, with one linear piece on each side of the half.
        double em;
        if (omax == 0) {
            em = 1.0;
        } else {
            // The half is a double: for omax = 3 and omid = 1 the test is 1 >= 1.5, which selects
            // the lower piece.
            if (static_cast<double>(omid) >= omax / 2.0) {
                em = std::fma(static_cast<double>(omid), 2.0 * (g - 1.0) / omax, 2.0) - g;
            } else {
                const double negHalf = 0.0 - omax / 2.0;
                em = std::fma(static_cast<double>(omid), (gi - 1.0) / negHalf, 1.0) -
                     (omax / 2.0) * (gi - 1.0) / negHalf;
            }
        }
        for (int ch = 0; ch < 3; ch++) {
            const int dW = 255 - (white[ch] - minW);
            const int p = maxB - black[ch];
            double e = 0.0;
            bool any = false;
            // Later matches override earlier ones. For offsets {0, 0, 50} the first two channels
            // end with em, which equals gi at omid = 0 apart from rounding.
            if (o[ch] == omax) e = g, any = true;
            if (o[ch] == 0) e = gi, any = true;
            if (o[ch] == omid) e = em, any = true;
            for (int i = 0; i < 256; i++) {
                // Integer scaling that truncates: a channel whose white lies 100 above the
                // smallest has dW = 155, and i = 100 gives 25500 / 155 = 164.
                Wt[ch][i] = i < dW ? (i * 255) / dW : 255;
                Bt[ch][i] = i < p ? 0 : ((i - p) * 255) / (255 - p);
                Mt[ch][i] = any ? PowByte(i, 255.0, e) : 0;
            }
        }
    }
    Rows3 t{};
    for (int ch = 0; ch < 3; ch++)
        for (int i = 0; i < 256; i++) t[ch * 256 + i] = static_cast<uint8_t>(Mt[ch][Bt[ch][Wt[ch][i]]]);
    return t;
}

void BrightnessExponents(int brightness, double* pg1, double* pg2) {
    // The absolute value is taken in float because negating the smallest int would overflow.
    const float a = std::fabs(static_cast<float>(brightness));
    const double A = a;
    double g1, g2;
    if (a <= 50.0f)
        g1 = A * 0.76 / 50 + 1;
    else if (a <= 100.0f)
        g1 = (A - 50) * (2.7 - 1.76) / 50 + 1.76;
    else
        g1 = (A - 100) * (4.5 - 2.7) / 50 + 2.7;
    if (brightness >= 0) {
        const double b = brightness;
        if (brightness <= 50)
            g2 = b * (1.12 - 1.0) / 50 + 1;
        else if (brightness <= 100)
            g2 = (b - 50) * (1.19 - 1.12) / 50 + 1.12;
        else
            g2 = (b - 100) * (1.37 - 1.19) / 50 + 1.19;
    } else {
        if (a <= 50.0f)
            g2 = A * (1.12 - 1.0) / 50 + 1;
        else if (a <= 100.0f)
            g2 = (A - 50) * (1.13 - 1.12) / 50 + 1.12;
        else
            g2 = (A - 100) * (1.135 - 1.13) / 50 + 1.135;
        // Darkening uses reciprocals: brightness -50 has g1 = 1 / 1.76, about 0.568.
        g1 = 1 / g1;
        g2 = 1 / g2;
    }
    *pg1 = g1;
    *pg2 = g2;
}

Row BrightnessContrast(int brightness, int contrast) {
    double g1, g2;
    BrightnessExponents(brightness, &g1, &g2);
    double kd = static_cast<double>(contrast) / 100 * 0.006 * 1048576;
    kd = std::trunc(kd);
    // Holding the factor to 32 bits keeps q * k well inside int64_t, as q lies between -4096 and
    // 4032.
    if (kd > 2147483647.0) kd = 2147483647.0;
    if (kd < -2147483648.0) kd = -2147483648.0;
    const int64_t k = static_cast<int64_t>(kd);
    auto step = [k](int64_t u) -> uint8_t {
        const int64_t q = u <= 128 ? (u - 128) * u : (u - 128) * (255 - u);
        return ClampByte(u + FloorDiv2p20(q * k));
    };
    Row r{};
    for (int j = 0; j < 256; j++) {
        // Contrast alone skips the power step. With both arguments 0 the row still goes through
        // it, and its truncation can lower an entry by one.
        if (brightness == 0 && k != 0) {
            r[j] = step(j);
            continue;
        }
        const double x = (255 - j) / 255.0;
        const double inner = std::fma(-std::pow(x, g1), 255.0, 255.0) / 255;
        const double v = std::trunc(std::pow(inner, g2) * 255);
        if (std::isnan(v) || v < 0)
            r[j] = 0;
        else if (v > 255)
            r[j] = 255;
        else
            r[j] = k == 0 ? static_cast<uint8_t>(v) : step(static_cast<int64_t>(v));
    }
    return r;
}

Row BrightColours(int level) {
    Row r{};
    const double L = level;
    const double P = std::pow(0.1, 4) * 1.2571 * L;
    const double S = std::fma(L, P, L * 0.0094);
    const double K = (S + 1.0171 - 1) / std::pow(0.8, 2);
    for (int i = 0; i < 256; i++) {
        const double x = i / 255.0;
        // The exponent grows with x, from 1 at black to 1 + K at white.
        const double e = std::fma(K, std::pow(x, 2), 1.0);
        // Adding 0.5 turns Byte's truncation into rounding to nearest. At i = 255 the sum is
        // 255.5, which Byte caps.
        r[i] = Byte(std::fma(1 - std::pow(1 - x, e), 255.0, 0.5));
    }
    return r;
}

Rows3 GradientMap(const std::vector<uint64_t>& colours, const std::vector<int>& positions) {
    Rows3 t{};
    const size_t n = positions.size();
    // Channel 0 is the highest of the three low bytes: 0x123456 gives 0x12, 0x34, 0x56.
    auto channel = [](uint64_t colour, int ch) { return static_cast<int>((colour >> (16 - 8 * ch)) & 0xFFu); };
    for (int i = 0; i < 256; i++) {
        int out[3] = {i, i, i};
        for (size_t k = 0; k + 1 < n; k++) {
            // Only a rising pair can satisfy this, so the divisor below is positive even for
            // unordered or repeated positions. The first matching pair wins.
            if (positions[k] <= i && i < positions[k + 1]) {
                for (int ch = 0; ch < 3; ch++) {
                    const int c0 = channel(colours[k], ch), c1 = channel(colours[k + 1], ch);
                    // The quotient truncates toward zero: from 255 to 0 over positions 100 to 150,
                    // i = 101 gives 255 + (-255 / 50) = 250.
                    const int32_t v = c0 + ((c1 - c0) * (i - positions[k])) / (positions[k + 1] - positions[k]);
                    out[ch] = ClampByte(v);
                }
                break;
            }
        }
        // Runs after the search and overrides it, since with unordered positions an earlier pair
        // may also cover the last position.
        if (n > 0 && i == positions[n - 1])
            for (int ch = 0; ch < 3; ch++) out[ch] = channel(colours[n - 1], ch);
        for (int ch = 0; ch < 3; ch++) t[ch * 256 + i] = static_cast<uint8_t>(out[ch]);
    }
    return t;
}

// Uses the knot-weight form of the spline rather than the polynomial in Curve, so the two can
// check each other. The points must be non-empty with strictly rising xs.
double SplineDouble(const std::vector<Point>& pts, double x) {
    const size_t n = pts.size();
    if (x <= pts[0].x) return pts[0].y;
    if (x >= pts[n - 1].x) return pts[n - 1].y;
    std::vector<double> h(n - 1), M(n, 0.0);
    for (size_t i = 0; i + 1 < n; i++) h[i] = pts[i + 1].x - pts[i].x;
    if (n >= 3) {
        // Tridiagonal system h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1] = rhs[i].
        const size_t m = n - 2;
        std::vector<double> diag(m), upper(m), lower(m), rhs(m);
        for (size_t j = 0; j < m; j++) {
            const size_t i = j + 1;
            lower[j] = h[i - 1];
            diag[j] = 2.0 * (h[i - 1] + h[i]);
            upper[j] = h[i];
            rhs[j] = 6.0 * ((pts[i + 1].y - pts[i].y) / h[i] - (pts[i].y - pts[i - 1].y) / h[i - 1]);
        }
        for (size_t j = 1; j < m; j++) {
            const double f = lower[j] / diag[j - 1];
            diag[j] -= f * upper[j - 1];
            rhs[j] -= f * rhs[j - 1];
        }
        M[m] = rhs[m - 1] / diag[m - 1];
        // Back substitution. Unknown j belongs to knot j + 1, so M[j + 2] is the value solved just
        // before, and M[n - 1] is 0.
        for (size_t j = m - 1; j-- > 0;) M[j + 1] = (rhs[j] - upper[j] * M[j + 2]) / diag[j];
    }
    size_t k = 0;
    while (!(pts[k].x <= x && x < pts[k + 1].x)) k++;
    const double a = pts[k].x, b = pts[k + 1].x, hk = h[k];
    // The weights add up to 1. At a knot one is 1 and the other 0, the cubic terms vanish, and the
    // curve passes through the point.
    const double A = (b - x) / hk, B = (x - a) / hk;
    return A * pts[k].y + B * pts[k + 1].y +
           ((A * A * A - A) * M[k] + (B * B * B - B) * M[k + 1]) * hk * hk / 6.0;
}

}  // namespace oracle
