// CPU models and case rows of the curve-table filters GoldenTime, Gorgeous, Lomo, LomoMagicSoft,
// Mono, N1Vs, N3vscocam, N3VsInit, Nature, NewColorBoots and Newfashion, written from their
// formulas (not from the shader texts). Lomo3 draws without the level and with its alpha as it
// is, so the shared suites cannot hold it: lomo_curves_gl_test.cpp covers it.
#include <math.h>

#include "filters/colour/lomo_curves_models.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_models.h"
#include "filters/common/filters_case_table.h"
#include "filters/common/glsl_colour.h"

using namespace glsl;

namespace vyrtest {

namespace {

// Recomputes on the CPU, for one pixel, the colour each of these filters gives. A model takes the
// source colour on 0..1, the texture coordinate and the filter's tables, and alternates lookups
// with arithmetic, moving to a 0..255 scale for the selective-colour and hue steps and back to
// 0..1 for the next lookup. The order of the steps matters, because lookups and clamps cannot be
// swapped. The rows at the end tie a model to its table builder, sizes and tolerance, and are then
// registered for the shared suites.
enum { R = 0, G = 1, B = 2 };

// Channel c through table row y, clamped.
float Row(const Table& t, float c, float y) { return clamp(sample(t, c, y), 0.0f, 1.0f); }
// Each channel has its own row, so passing one value three times sends the whole colour through a
// single shared curve. Row clamps, so the result stays in 0..1.
vec3 Rows(const Table& t, vec3 c, float yr, float yg, float yb) {
    return vec3(Row(t, c.x, yr), Row(t, c.y, yg), Row(t, c.z, yb));
}

// ---------------------------------------------------------------- HSV helpers (0..255)

const HueRange kRed = {315.0f, 345.0f, 15.0f, 45.0f};
// The four numbers are hue degrees. This range shares 15..45 with kRed, so a hue of 30 lies inside
// both.
const HueRange kYellow = {15.0f, 45.0f, 75.0f, 105.0f};
const HueRange kCyan = {135.0f, 165.0f, 195.0f, 225.0f};

}  // namespace

// ---------------------------------------------------------------- Part C

float GoldenTime_CpuNoise(vec2 p) {
    // Depends on the coordinate alone, so a pixel gets the same noise on every run. At (0, 0) the
    // sine is 0, n is 0 and the result is the lowest one, -0.1176, which is 30 levels of 255.
    float n = fract(43758.5453f * sinf(12.9898f * p.x + 78.233f * p.y));
    return (n - 0.5f) * 0.235294f;
}

vec4 Model_GoldenTime(vec4 colour, vec2 uv, const Table* t) {
    // One noise value goes to all three channels, so it changes brightness rather than tint. The
    // sum can leave 0..1 and enters the lookup unclamped.
    vec3 c = colour.rgb() + GoldenTime_CpuNoise(uv);
    c = Rows(t[0], c, 0.0f, 0.0f, 0.0f);
    vec3 V = clamp(c * 255.0f, 0.0f, 255.0f);
    SelectiveColour s(V);
    const float W1 = s.W1;
    if (s.reds()) {
        s.reduce(R, s.W1, 44.0f);
        s.reduce(G, s.W1, 13.0f);
        s.add(B, s.W1, 0.17f);
    }
    if (s.cyans()) s.reduceFloored(R, s.W2, 21.0f);
    if (s.blues()) {
        s.add(R, s.W1, 0.68f);
        s.reduce(G, s.W1, 34.0f);
    }
    V = s.result255();
    // The divisor is 256, not 255, so a full channel enters the next lookup as 0.996.
    c = clamp(V / 256.0f, 0.0f, 1.0f);
    c = Rows(t[0], c, 0.25f, 0.5f, 0.75f);
    V = clamp(c * 255.0f, 0.0f, 255.0f);
    // Second selective colour: a fresh delta, groups from this colour, W1 of the first.
    SelectiveColour s2(V);
    if (s2.blues())
        for (int ch = 0; ch < 3; ch++) s2.add(ch, W1, 0.94f);
    s2.blacksAdd(R, 0.12f);
    s2.blacksAdd(B, 0.12f);
    s2.blacksScale(G, 18.0f);
    V = s2.result255();
    // A multiply with the colour (240, 120, 0) at 20 percent. Red keeps 0.988 of its value, green
    // 0.894 and blue 0.8: a grey of 200 becomes about (197.6, 178.8, 160).
    V = clamp(0.2f * V * vec3(240.0f, 120.0f, 0.0f) * 0.0039215686f + 0.8f * V, 0.0f, 255.0f);
    return vec4(clamp(V * 0.00390625f, 0.0f, 1.0f), colour.w);
}

vec4 Model_Gorgeous(vec4 colour, vec2 uv, const Table* t) {
    vec3 k = vec3(225.0f, 23.0f, 61.0f) * 0.0039215686f;
    // The weight falls with x: 0.4 at x = 0, 0.2 at x = 0.4, and 0 from x = 0.8 on, where the
    // clamp stops it going negative.
    float a = clamp(0.4f * (1.0f - 1.25f * uv.x), 0.0f, 1.0f);
    vec3 c = colour.rgb();
    // A screen blend with k, weighted by a. Black at x = 0 gets 0.4 * 225 / 255 = 0.353 in red,
    // while white stays white.
    c = clamp(c * (1.0f - a) + (1.0f - clamp((1.0f - c) * (1.0f - k), 0.0f, 1.0f)) * a, 0.0f, 1.0f);
    c = Rows(t[0], c, 0.0f, 0.0f, 0.0f);
    c = Rows(t[0], c, 0.25f, 0.25f, 0.25f);
    // Lifts the dark end: 0 becomes 0.22 and 1 stays 1, so the last lookup never sees a value
    // below 0.22.
    c = c + (1.0f - c) * 0.22f;
    c = Rows(t[0], c, 0.5f, 0.75f, 1.0f);
    return vec4(c, colour.w);
}

// Shifts the colour towards blue, then halves its HSL saturation at unchanged lightness. A mid
// grey (0.5, 0.5, 0.5) becomes b 0.8125, g 0.539, r 0.1875 after the shift and leaves as about r
// 0.344, g 0.520, b 0.656.
vec3 Model_LomoShiftHalfSaturation(vec3 in) {
    float ch[3] = {clamp(in.z + 0.3125f, 0.0f, 1.0f), clamp(in.y + 0.039f, 0.0f, 1.0f),
                   clamp(in.x - 0.3125f, 0.0f, 1.0f)};  // positions b = 0, g = 1, r = 2
    int pMax = 0, pMin = 0;
    // The comparisons are strict, so on a tie the earlier position wins: blue before green before
    // red.
    for (int p = 1; p < 3; p++) {
        if (ch[p] > ch[pMax]) pMax = p;
        if (ch[p] < ch[pMin]) pMin = p;
    }
    float mx = ch[pMax], mn = ch[pMin];
    float gamma = mx + mn, mid = ch[0] + ch[1] + ch[2] - gamma, I = gamma / 2.0f;
    // This return must stay ahead of the divisions. With equal channels delta is 0, and pMax and
    // pMin are both 0, which would make pMid 3, outside the array.
    if (mx == mn) return vec3(I);
    float delta = mx - mn, M, m, md;
    // The two branches are the dark and light halves of the HSL formula. Neither divisor can be 0
    // here: gamma is 0 or 2 only when all channels are equal, and that case has returned. Before
    // clamping, both halve the distance between M and m.
    if (I < 0.5f) {
        float s = clamp(delta / gamma, 0.0f, 1.0f) / 2.0f;
        M = clamp(I * (1.0f + s), 0.0f, 1.0f);
        m = clamp(I * (1.0f - s), 0.0f, 1.0f);
        md = clamp(m + 2.0f * s * I * (mid - mn) / delta, 0.0f, 1.0f);
    } else {
        float s = clamp(delta / (2.0f - gamma), 0.0f, 1.0f) / 2.0f;
        M = clamp(I + s * (1.0f - I), 0.0f, 1.0f);
        m = clamp(I - s * (1.0f - I), 0.0f, 1.0f);
        md = clamp(m + 2.0f * (1.0f - I) * s * (mid - mn) / delta, 0.0f, 1.0f);
    }
    // The positions add up to 3, so subtracting the largest and smallest leaves the middle one.
    int pMid = 3 - pMax - pMin;
    float out[3];
    for (int p = 0; p < 3; p++) out[p] = p == pMid ? md : (p == pMin ? m : (p == pMax ? M : 0.0f));
    return vec3(out[2], out[1], out[0]);
}

vec4 Model_Lomo(vec4 colour, vec2, const Table* t) {
    vec3 c = Model_LomoShiftHalfSaturation(colour.rgb());
    return vec4(Rows(t[0], c, 0.0f, 0.5f, 1.0f), colour.w);
}

// The saturation step runs only when effect[0] is exactly 0; the other effect entries are not
// read. p2 holds the centre in its first two values and the x and y scales of the squared distance
// in the last two.
vec4 Model_Lomo3(vec4 colour, vec2 uv, const Table* t, const float effect[4], const float p2[4]) {
    vec3 c = colour.rgb();
    if (effect[0] == 0.0f) c = Model_LomoShiftHalfSaturation(c);
    c = Rows(t[0], c, 0.0f, 0.5f, 1.0f);
    float px = uv.x - p2[0], py = uv.y - p2[1];
    // Nothing darkens until the scaled squared distance passes 0.5. At 2.5, d is 2 and the factor
    // is 1 - 4 * 0.125 = 0.5; the outer fmaxf holds it at 0 once d exceeds about 2.83.
    float d = fmaxf(px * px * p2[2] + py * py * p2[3] - 0.5f, 0.0f);
    return vec4(c * fmaxf(1.0f - d * d * 0.125f, 0.0f), colour.w);
}

vec4 Model_LomoMagicSoft(vec4 colour, vec2, const Table* t) {
    return vec4(Rows(t[0], colour.rgb(), 0.0f, 0.5f, 1.0f), colour.w);
}

// One grey indexes three rows, so any tint comes from the table. Alpha is the constant 1, not the
// source's.
vec4 Model_Mono(vec4 colour, vec2, const Table* t) {
    float grey = 0.299f * colour.x + 0.587f * colour.y + 0.114f * colour.z;
    return vec4(sample(t[0], grey, 0.0f), sample(t[0], grey, 0.5f), sample(t[0], grey, 1.0f), 1.0f);
}

// ---------------------------------------------------------------- Part D

vec4 Model_N1Vs(vec4 colour, vec2, const Table* t) {
    // Rows 0 to 2 are the channel curves before the hue work, rows 3 to 5 those after it.
    const int n = 6;
    vec3 c = Rows(t[0], colour.rgb(), row_y(0, n), row_y(1, n), row_y(2, n));
    vec3 V = c * 255.0f;
    vec3 hsv = GetHSV(V);
    float dl = 0.0f - GetDelta(hsv.x, -0.25f, kRed);
    if (dl != 0.0f) {
        V = Lightness(V, dl);
        // Lightness has changed V, so the hue is taken again before the saturation amounts below
        // are chosen by it.
        hsv = GetHSV(V);
    }
    float ds = -0.1f + GetDelta(hsv.x, 0.24f, kRed) + GetDelta(hsv.x, -0.25f, kCyan);
    if (ds != 0.0f) V = Saturation255(V, ds);
    c = clamp(V * 0.0039215686f, 0.0f, 1.0f);
    c = Rows(t[0], c, row_y(3, n), row_y(4, n), row_y(5, n));
    return vec4(c, 1.0f);
}

vec4 Model_N3vscocam(vec4 colour, vec2, const Table* t) {
    return vec4(Rows(t[0], colour.rgb(), 0.0f, 0.5f, 1.0f), colour.w);
}

vec4 Model_N3VsInit(vec4 colour, vec2, const Table* t) {
    vec3 c = Rows(t[0], colour.rgb(), 0.0f, 0.25f, 0.5f);
    vec3 V = c * 255.0f;
    vec3 hsv = GetHSV(V);
    float ds = -0.2f + GetDelta(hsv.x, 0.2f, kRed) + GetDelta(hsv.x, 0.1f, kYellow);
    if (ds != 0.0f) {
        V = Saturation255(V, ds);
        hsv = GetHSV(V);
    }
    // floorf goes down, not towards zero: a part of -0.5 counts as -1 and makes dh -3.
    float dh = -2.0f + floorf(GetDelta(hsv.x, -2.0f, kRed));
    if (dh != 0.0f) {
        // Adding 360 first keeps the operand of mod positive: hue 1 with dh -3 gives 358.
        hsv.x = mod(hsv.x + dh + 360.0f, 360.0f);
        V = HSVToRGB(V, hsv);
    }
    c = clamp(V * 0.0039215686f, 0.0f, 1.0f);
    return vec4(Rows(t[0], c, 0.75f, 0.75f, 0.75f), colour.w);
}

vec4 Model_Nature(vec4 colour, vec2, const Table* t) {
    vec3 c = Rows(t[0], colour.rgb(), 0.33f, 0.66f, 1.0f);
    c = Rows(t[0], c, 0.0f, 0.0f, 0.0f);
    vec3 V = clamp(c * 255.0f, 0.0f, 255.0f);
    float L = (min3(V) + max3(V)) / 2.0f;
    // Pushes each channel about 5 percent away from the midpoint of the largest and smallest: 200
    // around an L of 150 becomes 202.5.
    V = clamp(V + (V - L) * 0.0498046875f, 0.0f, 255.0f);
    float mx = max3(V), mn = min3(V), md = V.x + V.y + V.z - mn - mx;
    vec3 delta(0.0f);
    if (V.z == mx) {
        const float K[3] = {27.0f, 68.0f, 29.0f};
        for (int ch = 0; ch < 3; ch++) {
            float v = V[ch];
            // The branch avoids dividing by zero at 255; its 25400 is the value the formula gives
            // at 254.
            float E = v < 255.0f ? 100.0f * v / (255.0f - v) : 25400.0f;
            float P = v < 128.0f ? v : 255.0f - v;
            // P is 0 at both ends of the scale, so black and full channels stay put, and the added
            // 1 keeps the divisor above 0. For V = (100, 150, 200), red has E = 64.5 and P = 100
            // and moves by about -8.05.
            delta[ch] = -P * (mx - md) * fminf(K[ch], E) * 0.00390625f / (clamp(E, 0.0f, 100.0f) + 1.0f);
        }
    }
    V = clamp(V + delta, 0.0f, 255.0f);
    return vec4(clamp(V * 0.0039215686f, 0.0f, 1.0f), colour.w);
}

vec4 Model_NewColorBoots(vec4 colour, vec2, const Table* t) {
    vec3 V = clamp(colour.rgb() * 255.0f, 0.0f, 255.0f);
    float mx = max3(V), mn = min3(V), md = V.x + V.y + V.z - mn - mx;
    // Applies when red is the largest channel, ties included; greys have mx equal to md and do not
    // move. Red's own factor is 0. (200, 100, 50) becomes about (200, 104.2, 52.4).
    if (V.x == mx) V = clamp(V + (255.0f - V) * (mx - md) * 0.00390625f * vec3(0.0f, 0.07f, 0.03f), 0.0f, 255.0f);
    vec3 c = clamp(V * 0.00390625f, 0.0f, 1.0f);
    c = Rows(t[0], c, 0.0f, 0.0f, 0.0f);
    c = Rows(t[0], c, 0.25f, 0.5f, 0.75f);
    return vec4(c, colour.w);
}

vec4 Model_Newfashion(vec4 colour, vec2, const Table* t) {
    vec3 V = clamp(colour.rgb() * 255.0f, 0.0f, 255.0f);
    // Compresses the range from below: 0 becomes 14.9 and 255 becomes 254.
    V = clamp((240.0f * V + 255.0f * 15.0f) * 0.00390625f, 0.0f, 255.0f);
    V = Saturation255(V, -0.3f);
    float root = 16.0f * sqrtf(V.y);
    // Blue takes its change from green: with V.y = 64, root is 128, so blue gains 64 while green
    // moves 45/255 of the way, to 75.3. Red is squared, which darkens it.
    vec3 E(clamp(V.x * V.x * 0.0039215686f, 0.0f, 255.0f), clamp(V.y + (root - V.y) * 45.0f * 0.0039215686f, 0.0f, 255.0f),
           clamp(V.z + root - V.y, 0.0f, 255.0f));
    E = clamp((E + V + 1.0f) * 0.5f, 0.0f, 255.0f);
    SelectiveColour s(E);
    if (s.reds()) {
        s.reduce(R, s.W1, 41.0f);
        s.reduce(G, s.W1, 53.0f);
        s.reduce(B, s.W1, 49.0f);
    }
    s.whitesAdd(R, 0.2f);
    s.whitesAdd(G, 0.29f);
    s.whitesAdd(B, 0.05f);
    s.reduce(R, s.W3, 26.0f);
    s.add(G, s.W3, 0.06f);
    s.add(B, s.W3, 0.1f);
    s.blacksScale(R, 300.0f);
    s.blacksScale(G, 90.0f);
    s.blacksScale(B, 142.0f);
    vec3 c = s.result01();
    return vec4(Rows(t[0], c, 1.0f, 1.0f, 1.0f), colour.w);
}

// ---------------------------------------------------------------- case rows

namespace {

#define PURE_LOOKUP VYR_TOL_PURE_LOOKUP
#define ARITHMETIC VYR_TOL_ARITHMETIC
#define ARITHMETIC_FLOORED VYR_TOL_ARITHMETIC_FLOORED
// GoldenTime adds a noise of up to +-0.1176 per pixel, fract(43758.5 * sin(...)) of the texture
// coordinate: the CPU reproduces it except where it sits at a wrap of fract, where the last bit
// of the GPU's sine moves it across the whole range (a few pixels in ten thousand).
#define GOLDENTIME_NOISE 3, 0.5, 0.001, 96, \
    "float arithmetic between lookups; the per-pixel noise sits at a wrap of fract in a few pixels and jumps there"
// The HSV step rounds the hue up to whole degrees: a hue at a whole number moves by one degree in
// a few pixels, and with it the red-range amounts.
#define HUE_ROUNDED_UP 3, 0.5, 0.005, 8, \
    "float arithmetic between lookups; the hue rounded up to whole degrees moves by one in a few pixels"

// A tolerance macro expands to several fields, so each initialiser holds more values than it
// shows. The last field is true for Mono and N1Vs, the two models here that return alpha 1; change
// the two together.
const ModelRow kLomoCurvesRows[] = {
    {"GoldenTime", XGoldenTime_BuildTableRows, XGOLDENTIME_TABLE_ROWS, XGOLDENTIME_WORK_BYTES, Model_GoldenTime,
     GOLDENTIME_NOISE, false},
    {"Gorgeous", XGorgeous_BuildTableRows, XGORGEOUS_TABLE_ROWS, XGORGEOUS_WORK_BYTES, Model_Gorgeous, ARITHMETIC,
     false},
    {"Lomo", XLomo_BuildTableRows, XLOMO_TABLE_ROWS, XLOMO_WORK_BYTES, Model_Lomo, ARITHMETIC, false},
    {"LomoMagicSoft", XLomoMagicSoft_BuildTableRows, XLOMOMAGICSOFT_TABLE_ROWS, XLOMOMAGICSOFT_WORK_BYTES,
     Model_LomoMagicSoft, PURE_LOOKUP, false},
    {"Mono", XMono_BuildTableRows, XMONO_TABLE_ROWS, XMONO_WORK_BYTES, Model_Mono, ARITHMETIC, true},
    {"N1Vs", XN1Vs_BuildTableRows, XN1VS_TABLE_ROWS, XN1VS_WORK_BYTES, Model_N1Vs, HUE_ROUNDED_UP, true},
    {"N3vscocam", XN3vscocam_BuildTableRows, XN3VSCOCAM_TABLE_ROWS, XN3VSCOCAM_WORK_BYTES, Model_N3vscocam,
     PURE_LOOKUP, false},
    {"N3VsInit", XN3VsInit_BuildTableRows, XN3VSINIT_TABLE_ROWS, XN3VSINIT_WORK_BYTES, Model_N3VsInit,
     ARITHMETIC_FLOORED, false},
    {"Nature", XNature_BuildTableRows, XNATURE_TABLE_ROWS, XNATURE_WORK_BYTES, Model_Nature, ARITHMETIC, false},
    {"NewColorBoots", XNewColorBoots_BuildTableRows, XNEWCOLORBOOTS_TABLE_ROWS, XNEWCOLORBOOTS_WORK_BYTES,
     Model_NewColorBoots, ARITHMETIC, false},
    {"Newfashion", XNewfashion_BuildTableRows, XNEWFASHION_TABLE_ROWS, XNEWFASHION_WORK_BYTES, Model_Newfashion,
     ARITHMETIC_FLOORED, false},
};

#undef PURE_LOOKUP
#undef ARITHMETIC
#undef ARITHMETIC_FLOORED
#undef GOLDENTIME_NOISE
#undef HUE_ROUNDED_UP

}  // namespace

VYR_REGISTER_MODEL_ROWS(kLomoCurvesRows);

}  // namespace vyrtest
