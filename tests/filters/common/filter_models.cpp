// CPU models of the filters, written from their formulas (not from the shader texts).
#include "filters/common/filter_models.h"

#include <math.h>

using namespace glsl;

namespace vyrtest {

// ---------------------------------------------------------------- selective colour

SelectiveColour::SelectiveColour(vec3 colour255) : c(colour255), delta(0.0f) {
    // md is the middle channel, what remains of the sum after the extremes. For (200, 120, 40) the
    // weights are W1 = 80, W2 = 80 and W3 = 55 + 40 = 95.
    mx = max3(c);
    mn = min3(c);
    md = c.x + c.y + c.z - mn - mx;
    W1 = mx - md;
    W2 = md - mn;
    W3 = fminf(mx, 255.0f - mx) + fminf(mn, 255.0f - mn);
}

float SelectiveColour::N(int ch) const { return 255.0f - c[ch]; }
// Grows from 0 at v = 0 through 100 at 127.5. The branch for 255 avoids a division by zero and
// gives 25500.
float SelectiveColour::D(int ch) const {
    float v = c[ch];
    return v == 255.0f ? 100.0f * v : 100.0f * v / (255.0f - v);
}
float SelectiveColour::P(int ch) const { return c[ch] < 128.0f ? c[ch] : 255.0f - c[ch]; }
// The divisor for fminf(K, D). With D at 100 or more, K = 60 gives a factor of 0.6; with D at or
// below K and 100 the factor is 1. A black channel has D = 0, so 1 is returned instead of dividing
// by zero.
float SelectiveColour::Q(int ch) const { return D(ch) > 0.0f ? 1.0f / fminf(100.0f, D(ch)) : 1.0f; }

// Every adjustment reads the unchanged c and only accumulates into delta, so one adjustment does
// not feed the next.
void SelectiveColour::add(int ch, float W, float k) { delta[ch] += N(ch) * W * k / 256.0f; }
void SelectiveColour::reduce(int ch, float W, float K) {
    delta[ch] -= P(ch) * W * fminf(K, D(ch)) / 256.0f * Q(ch);
}
// Rounds the amount down before subtracting it, so 10.3 becomes 10.
void SelectiveColour::reduceFloored(int ch, float W, float K) {
    delta[ch] -= floorf(P(ch) * W * fminf(K, D(ch)) / 256.0f * Q(ch));
}
// With mn = 192, L1 is 160 and a channel of 192 gets about -30.5 before scaling, so a positive
// sign lowers it and -1 raises it. The divisor 256 - mn stays at 1 or more even for white.
void SelectiveColour::whitesLift(int ch, float K, float sign) {
    if (!whites()) return;
    float t = mn / 128.0f - 1.0f;
    float L1 = clamp(128.0f + 128.0f * t * t, 0.0f, 255.0f);
    delta[ch] += sign * (255.0f - N(ch) * (255.0f - L1) / (256.0f - mn) - c[ch]) * fminf(K, D(ch)) * Q(ch);
}
// With mn = 191, L2 is 223 and a channel of 191 gains 32 * k, while a channel of 255 gains
// nothing.
void SelectiveColour::whitesAdd(int ch, float k, bool floored) {
    if (!whites()) return;
    float t = (255.0f - mn) / 128.0f;
    float L2 = clamp(255.0f - 128.0f * t * t, 0.0f, 255.0f);
    float v = (L2 + (255.0f - mn) * (c[ch] - mn) / 128.0f - c[ch]) * k;
    delta[ch] += floored ? floorf(v) : v;
}
// With mx = 64, L3 is 32 and a channel of 64 drops by about 32.5 at full strength. The + 1 keeps
// the divisor above zero for pure black.
void SelectiveColour::blacksScale(int ch, float K) {
    if (!blacks()) return;
    float t = mx / 128.0f;
    float L3 = clamp(128.0f * t * t, 0.0f, 255.0f);
    delta[ch] += (c[ch] * L3 / (mx + 1.0f) - c[ch]) * fminf(K, D(ch)) * Q(ch);
}
// With mx = 64, L4 is 160: a channel of 64 gains 96 * k and a channel of 0 gains 128 * k.
void SelectiveColour::blacksAdd(int ch, float k) {
    if (!blacks()) return;
    float t = (128.0f - mx) / 128.0f;
    float L4 = clamp(128.0f + 128.0f * t * t, 0.0f, 255.0f);
    delta[ch] += (L4 - mx * (mx - c[ch]) / 128.0f - c[ch]) * k;
}
// The sum is clamped only here, so delta may push a channel out of range while adjustments are
// still being collected.
vec3 SelectiveColour::result01() const { return clamp((c + delta) / 255.0f, 0.0f, 1.0f); }
vec3 SelectiveColour::result255() const { return clamp(c + delta, 0.0f, 255.0f); }

enum { R = 0, G = 1, B = 2 };

// ---------------------------------------------------------------- vibrance

static float Lin(float c) { return c > 0.03928f ? powf((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f; }
// Both branches meet at 0.08 when t = 216/24389, which is why LabInv switches at 0.08.
static float LabF(float t) { return t > 216.0f / 24389.0f ? 1.16f * powf(t, 1.0f / 3.0f) - 0.16f : t * 24389.0f / 2700.0f; }
static float LabInv(float t) {
    if (t > 0.08f) {
        float u = (t + 0.16f) / 1.16f;
        return u * u * u;
    }
    return t * 2700.0f / 24389.0f;
}
// Negative values, which the matrix in AdjustVibrance can produce, take the linear branch and so
// do not reach powf.
static float Gam(float t) { return t > 0.00304f ? 1.055f * powf(t, 1.0f / 2.4f) - 0.055f : 12.92f * t; }

// Scales the two colour axes by 1 + p and leaves L alone: p = -0.4 keeps 60 % of the colour, and
// greys barely move because their A and Bb are almost zero. The result is not clamped.
vec3 AdjustVibrance(vec3 c, float p) {
    float r = Lin(c.x), g = Lin(c.y), b = Lin(c.z);
    float X = LabF(0.320530f * r + 0.636920f * g + 0.042560f * b);
    float Y = LabF(0.161987f * r + 0.756636f * g + 0.081376f * b);
    float Z = LabF(0.017228f * r + 0.108660f * g + 0.874112f * b);
    float L = 37.0950f * X + 62.9054f * Y - 0.0008f * Z;
    float A = (663.4684f * X - 750.5078f * Y + 87.0328f * Z) * (1.0f + p);
    float Bb = (63.9569f * X + 108.4576f * Y - 172.4152f * Z) * (1.0f + p);
    X = LabInv(0.01f * L + 0.000904127f * A + 0.000456344f * Bb);
    Y = LabInv(0.01f * L - 0.000533159f * A - 0.000269178f * Bb);
    Z = LabInv(0.01f * L - 0.0058f * Bb);
    return vec3(Gam(5.435679f * X - 4.599131f * Y + 0.163593f * Z),
                Gam(-1.168090f * X + 2.327977f * Y - 0.159798f * Z),
                Gam(0.037840f * X - 0.198564f * Y + 1.160644f * Z));
}

// ---------------------------------------------------------------- the filters

vec4 Model_FreshNew(vec4 colour, vec2, const Table* t) {
    const int n = 6;
    vec3 c = colour.rgb();
    c = vec3(sample(t[0], c.x, 0.0f), sample(t[0], c.y, 0.0f), sample(t[0], c.z, 0.0f));
    c = AdjustVibrance(c, -0.4f);
    // Stretches red and green so that 250 becomes full scale (125 becomes 127.5); blue is left as
    // it is.
    const float wp = 250.0f / 255.0f;
    c.x = c.x < wp ? clamp(c.x / wp, 0.0f, 1.0f) : 1.0f;
    c.y = c.y < wp ? clamp(c.y / wp, 0.0f, 1.0f) : 1.0f;
    c = vec3(sample(t[0], c.x, row_y(1, n)), sample(t[0], c.y, row_y(2, n)), sample(t[0], c.z, row_y(3, n)));
    SelectiveColour s(c * 255.0f);
    if (s.reds()) s.reduce(G, s.W1, 100.0f);
    if (s.yellows()) {
        s.reduce(G, s.W2, 60.0f);
        s.reduce(B, s.W2, 20.0f);
    }
    if (s.greens()) s.reduceFloored(R, s.W1, 50.0f);
    s.blacksScale(R, 6.0f);
    // For a channel below 127.5, D is under 100, so any K of 100 or more has the same full effect.
    s.blacksScale(G, 137.0f);
    s.blacksScale(B, 32.0f);
    c = s.result01();
    c = vec3(sample(t[0], c.x, row_y(4, n)), sample(t[0], c.y, row_y(4, n)), sample(t[0], c.z, row_y(5, n)));
    return vec4(c, colour.w);
}

vec4 Model_ChromeYellow(vec4 colour, vec2, const Table* t) {
    vec3 c = colour.rgb();
    // Clamps x before the lookup; the rows are given as direct y coordinates here, not through
    // row_y.
    auto T = [&](float x, float y) { return sample(t[0], clamp(x, 0.0f, 1.0f), y); };
    c = vec3(T(c.x, 0.0f), T(c.y, 0.2f), T(c.z, 0.4f));
    SelectiveColour s(c * 255.0f);
    if (s.yellows()) {
        s.add(G, s.W2, 0.15f);
        s.reduce(B, s.W2, 8.0f);
    }
    s.whitesLift(R, 12.0f);
    s.add(R, s.W3, 0.05f);
    s.add(G, s.W3, 0.04f);
    s.add(B, s.W3, 0.06f);
    s.blacksAdd(B, 0.04f);
    c = s.result01();
    c = vec3(T(c.x, 0.6f), T(c.y, 0.8f), T(c.z, 1.0f));
    return vec4(c, colour.w);
}

vec4 Model_Deepquite(vec4 colour, vec2, const Table* t) {
    // The weights add up to 1, so white looks up the table at 1.0 and pure green at 0.587.
    float grey = dot(colour.rgb(), vec3(0.299f, 0.587f, 0.114f));
    float v = sample(t[0], grey, 0.0f);
    return vec4(v, v, v, colour.w);
}

vec4 Model_GlamonurLife(vec4 colour, vec2, const Table* tables) {
    const int n = 7;
    // A local copy, because the lowp flag must be set and the tables handed in are const.
    Table t[1] = {tables[0]};
    t[0].lowp = true;  // its table sampler is declared lowp
    vec3 c = colour.rgb();
    c = vec3(sample(t[0], c.x, 0.0f), sample(t[0], c.y, 0.0f), sample(t[0], c.z, 0.0f));
    // Exclusion with (0, 42, 255) at 0.29.
    vec3 m = vec3(0.0f, 42.0f, 255.0f) / 255.0f;
    // A layer value of 0 leaves red unchanged and a value of 1 inverts blue; the next step mixes
    // in 29 % of that.
    vec3 b = m + c - 2.0f * m * c;
    c = clamp(b * 0.29f + c * 0.71f, 0.0f, 1.0f);
    // Hard light with (227, 44, 44) at 0.08.
    m = vec3(227.0f, 44.0f, 44.0f) / 255.0f;
    // The layer is constant, so the branch is fixed per channel: 227 is above half and screens
    // red, 44 is below half and multiplies green and blue.
    b = vec3(clamp(1.0f - 2.0f * (1.0f - m.x) * (1.0f - c.x), 0.0f, 1.0f), clamp(2.0f * m.y * c.y, 0.0f, 1.0f),
             clamp(2.0f * m.z * c.z, 0.0f, 1.0f));
    c = clamp(b * 0.08f + c * 0.92f, 0.0f, 1.0f);
    c = vec3(sample(t[0], c.x, row_y(1, n)), sample(t[0], c.y, row_y(2, n)), sample(t[0], c.z, row_y(3, n)));
    // Rows 5 and 6 come before row 4. Each lookup feeds the next, so the order matters.
    c.y = sample(t[0], c.y, row_y(5, n));
    c.z = sample(t[0], c.z, row_y(6, n));
    c = vec3(sample(t[0], c.x, row_y(4, n)), sample(t[0], c.y, row_y(4, n)), sample(t[0], c.z, row_y(4, n)));
    SelectiveColour s(clamp(c * 255.0f, 0.0f, 255.0f));
    if (s.reds()) {
        s.add(R, s.W1, 0.14f);
        s.reduce(B, s.W1, 30.0f);
    }
    if (s.blues()) s.reduce(R, s.W1, 39.0f);
    s.whitesLift(B, 17.0f, -1.0f);
    s.reduce(R, s.W3, 6.0f);
    s.reduce(G, s.W3, 3.0f);
    s.blacksScale(R, 27.0f);
    s.blacksScale(G, 9.0f);
    s.blacksScale(B, 26.0f);
    return vec4(s.result01(), colour.w);
}

vec4 Model_Coolchildren(vec4 colour, vec2, const Table* t) {
    const int n = 7;
    vec3 c = colour.rgb();
    auto T = [&](float x, int row) { return sample(t[0], clamp(x, 0.0f, 1.0f), row_y(row, n)); };
    c = vec3(T(c.x, 0), T(c.y, 1), T(c.z, 2));
    SelectiveColour s(c * 255.0f);
    if (s.greens()) {
        // A K above 100 can exceed the normal full strength: from a channel value of 191.25
        // upwards the factor is 3.
        s.reduceFloored(R, s.W1, 300.0f);
        s.reduceFloored(G, s.W1, 300.0f);
        s.add(B, s.W1, 1.0f);
    }
    if (s.cyans()) s.reduceFloored(R, s.W2, 50.0f);
    if (s.blues()) {
        s.reduce(R, s.W1, 80.0f);
        s.reduce(G, s.W1, 50.0f);
    }
    s.whitesLift(G, 20.0f);
    s.blacksScale(R, 100.0f);
    s.blacksScale(G, 100.0f);
    s.blacksScale(B, 100.0f);
    c = s.result01();
    c = vec3(T(c.x, 3), T(c.y, 4), T(c.z, 5));
    // The vignette strength u_effectParam.z is 0 as drawn: the step leaves the colour alone.
    c = vec3(T(c.x, 6), T(c.y, 6), T(c.z, 6));
    // The alpha of the source is dropped and the output is opaque.
    return vec4(c, 1.0f);
}

vec4 Model_Classicalnostalgic(vec4 colour, vec2, const Table*) {
    const float x = 1.0f / 1.076f, y = 1.0f / 1.012f, z = 0.0009f, w = -409.0f;
    vec3 c = clamp(colour.rgb() * 255.0f, 0.0f, 255.0f);
    // Taken from the source colour before the steps below change c, since the final blend needs
    // it. A channel of 200 gives (200 + 55) / 2 = 127.5.
    vec3 h = clamp((c * 128.0f + clamp(floor(255.0f - c), 0.0f, 255.0f) * 128.0f) / 256.0f, 0.0f, 255.0f);
    float L = (max3(c) + min3(c)) / 2.0f;
    // Pulls each channel about 40 % of the way towards L: 200 with L = 120 becomes about 168.
    c = clamp(c + (c - L) * w / 1024.0f, 0.0f, 255.0f);
    c = clamp(c * vec3(250.0f, 237.0f, 185.0f) / 256.0f, 0.0f, 255.0f);
    SelectiveColour s(c);
    if (s.reds()) {
        s.reduce(G, s.W1, 20.0f);
        s.add(B, s.W1, 0.3f);
    }
    s.whitesAdd(G, 1.0f, true);
    s.add(R, s.W3, 0.55f);
    s.add(G, s.W3, 0.35f);
    s.add(B, s.W3, 0.35f);
    s.blacksScale(R, 100.0f);
    s.blacksScale(G, 300.0f);
    s.blacksAdd(B, 0.2f);
    c = s.result255();
    for (int i = 0; i < 3; i++) {
        // Two power curves that keep 0 at 0 and 255 at 255. They need c within 0 to 255, which
        // result255 ensures.
        float l = clamp(255.0f * powf((255.0f - 255.0f * powf((255.0f - c[i]) / 255.0f, x)) / 255.0f, y), 0.0f, 255.0f);
        // A contrast curve fixed at 0, 128 and 255: 64 falls to about 60.3 and 192 rises to about
        // 195.6.
        float v = l <= 128.0f ? clamp(l + (l - 128.0f) * l * z, 0.0f, 255.0f)
                              : clamp(l + (l - 128.0f) * (255.0f - l) * z, 0.0f, 255.0f);
        float hh = h[i];
        // The mix weights 205 and 51 add up to 256, about 80 % and 20 %. The + 1 in each divisor
        // prevents a division by zero at the ends.
        if (hh < 128.0f)
            v = clamp((v * 205.0f + clamp(255.0f - 255.0f * (255.0f - v) / (2.0f * hh + 1.0f), 0.0f, 255.0f) * 51.0f) / 256.0f,
                      0.0f, 255.0f);
        else
            v = clamp((v * 205.0f + clamp(255.0f * v / (2.0f * (255.0f - hh) + 1.0f), 0.0f, 255.0f) * 51.0f) / 256.0f,
                      0.0f, 255.0f);
        c[i] = v;
    }
    return vec4(c / 255.0f, 1.0f);
}

}  // namespace vyrtest
