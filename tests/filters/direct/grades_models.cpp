// CPU models of the thirteen filters and their case rows.
#include "filters/direct/grades_models.h"

#include <math.h>
#include <string.h>

#include "filters/common/filter_models.h"
#include "filters/direct/xdirectfilters.h"

using glsl::clamp;
using glsl::vec2;
using glsl::vec3;
using glsl::vec4;
using vyrdirect::Saturation01;
using vyrtest::SelectiveColour;

namespace vyrdirectgrades {

namespace {

// Channel indices passed to the SelectiveColour calls, so a term names the channel it changes.
enum { R = 0, G = 1, B = 2 };

// Both arguments are texture coordinates: x is the colour level on 0..1, and y picks the row as a
// fraction of the table's height, not as a row number.
float T(const glsl::Table& t, float x, float y) { return glsl::sample(t, x, y); }
// Each channel is looked up by its own value in its own row, with no mixing between channels.
// Passing the same y three times applies one shared curve.
vec3 Rows(const glsl::Table& t, vec3 c, float yr, float yg, float yb) {
    return vec3(T(t, c.x, yr), T(t, c.y, yg), T(t, c.z, yb));
}
// A component below zero would turn into NaN, so callers must pass values of at least 0.
vec3 Sqrt(vec3 v) { return vec3(sqrtf(v.x), sqrtf(v.y), sqrtf(v.z)); }
vec3 Min(vec3 a, vec3 b) { return vec3(fminf(a.x, b.x), fminf(a.y, b.y), fminf(a.z, b.z)); }
// Works on levels 0..255, not on 0..1. Two levels of 100 give 255 - 155 * 155 / 255, about 160.8.
vec3 Screen255(vec3 f, vec3 b) { return clamp(255.0f - (255.0f - f) * (255.0f - b) / 255.0f, 0.0f, 255.0f); }

// Overlay of front f on backdrop b, mixed in by opacity a. The backdrop chooses the branch. With f
// = 94/255, b = 0.25 and a = 0.61 the overlay is 0.184 and the result 0.39 * 0.25 + 0.61 * 0.184,
// about 0.21.
float AlphaPixel(float f, float b, float a) {
    float c = b < 0.5f ? 2.0f * f * b : 1.0f - 2.0f * (1.0f - f) * (1.0f - b);
    return (1.0f - a) * b + a * c;
}

// One natural-spline segment on 0..255 (the shared segment text).
float Segment(float t, float F, float F2, float H, float Mi, float Mj) {
    // t is the distance from the segment's left knot, F the value there, F2 the slope of the
    // chord, H the width, Mi and Mj the second derivatives at the two ends. At t = 0 this gives F
    // and at t = H the curvature terms cancel to F + F2 * H, which has to equal the next segment's
    // F or the curve jumps.
    return F + (F2 - (Mi / 3.0f + Mj / 6.0f) * H) * t + 0.5f * Mi * t * t + (Mj - Mi) * t * t * t / (6.0f * H);
}

}  // namespace

// ------------------------------------------------------------------ Part B: one table each

vec4 Model_Momento(vec4 colour, vec2, const glsl::Table* t) {
    const glsl::Table& tb = t[0];
    vec3 c = Rows(tb, colour.rgb(), 0.0f, 0.25f, 0.5f);
    // The front layer of the soft light is the colour itself taken through one more row, so it
    // must be read before c is overwritten.
    vec3 f = Rows(tb, c, 0.75f, 0.75f, 0.75f);
    // The square-root form serves fronts on both sides of 0.5. A front of 0.5 changes nothing; c =
    // 0.25 with f = 0.75 gives 0.5 * (0.5 - 0.25) + 0.25 = 0.375.
    c = clamp((2.0f * f - 1.0f) * (Sqrt(c) - c) + c, 0.0f, 1.0f);
    // A multiply at 17 percent. Red has factor 1 and keeps its value, while a green of 1 drops to
    // about 0.919.
    c = clamp(c * vec3(1.0f, 0.5215686274509804f, 0.4588235294117647f) * 0.17f + c * 0.83f, 0.0f, 1.0f);
    return vec4(Rows(tb, c, 1.0f, 1.0f, 1.0f), colour.w);
}

vec4 Model_RedGelb(vec4 colour, vec2 uv, const glsl::Table* t) {
    const float v = uv.y;
    // A vertical gradient with no blue: (255, 230, 0) at v = 0 runs to (200, 58, 0) at v = 1.
    const vec3 m(clamp(((1.0f - v) * 55.0f + 200.0f) * 0.0039215686f, 0.0f, 1.0f),
                 clamp(((1.0f - v) * 172.0f + 58.0f) * 0.0039215686f, 0.0f, 1.0f), 0.0f);
    vec3 c = colour.rgb();
    // Overlay at 40 percent, with the branch chosen by the picture's channel. Both arms meet at
    // 0.5: for blue, where m is 0, each gives 0.3 there.
    for (int k = 0; k < 3; k++)
        c[k] = c[k] <= 0.5f ? 2.0f * c[k] * m[k] * 0.4f + c[k] * 0.6f
                            : (1.0f - 2.0f * (1.0f - c[k]) * (1.0f - m[k])) * 0.4f + c[k] * 0.6f;
    return vec4(Rows(t[0], c, 0.0f, 0.0f, 0.0f), colour.w);
}

namespace {

// The caller only comes here with whole levels below 128, so 255 - c cannot be zero and D stays
// under 100. With c = mx = 64 and m = 32 the change is (64 * 32 / 65 - 64) * 33.5 / 34.5, about
// -31.5.
float SoftLightDark(float c, float m, float mx) {
    float D = 100.0f * c / (255.0f - c);
    float K = fminf(D, 100.0f);
    float Dc = clamp(D, 0.0f, 100.0f);
    return (c * m / (mx + 1.0f) - c) * K / (Dc + 1.0f);
}

// Opacity of a linear gradient at distance i out of length P: strongest at i = 0, and held at 0 by
// the clamp once i passes P. Both floors matter: at i = 0 an opacity of 128 gives 127.5, which
// becomes 127.
float SoftLightAlpha(float P, float i, float opacity) {
    float alpha = floorf(clamp(255.0f * (P - i) / P, 0.0f, 255.0f));
    return floorf(clamp(alpha * opacity * 0.00390625f, 0.0f, 255.0f));
}

}  // namespace

namespace {
// The picture's extent the models draw for (set by ModelImage): SoftLight's overlays run along
// it, as its renderer hands the render size in "u_effectParam".
float g_fExtentW = 0.0f, g_fExtentH = 0.0f;
}  // namespace

vec4 Model_SoftLight(vec4 colour, vec2 uv, const glsl::Table* t) {
    // The extents are file-level state that ModelImage sets before rendering. A direct call would
    // use whatever the last picture left there.
    const float W = g_fExtentW, H = g_fExtentH, u = uv.x, v = uv.y;
    vec3 c = Rows(t[0], colour.rgb(), 0.0f, 0.5f, 1.0f);
    // The steps from here on work on whole levels, so every floor is part of the result and cannot
    // be merged with the next one.
    c = glsl::floor(clamp(c * 255.0f, 0.0f, 255.0f));
    float a4 = floorf(clamp(colour.w * 255.0f, 0.0f, 255.0f));
    const float mn = glsl::min3(c), mx = glsl::max3(c);
    vec3 delta(0.0f);
    // The two cases exclude each other: all channels at 128 or above change red alone, all below
    // 128 change all three, and a mixed pixel keeps delta at 0.
    if (c.x >= 128.0f && c.y >= 128.0f && c.z >= 128.0f) {
        // 25400 is the quotient at level 254 and stands in at 255, where the divisor would be
        // zero. In this branch D is always above 100, so K is 80, Dc is 100 and the factor is a
        // constant 80/101.
        float D = c.x < 255.0f ? 100.0f * c.x / (255.0f - c.x) : 25400.0f;
        float K = fminf(D, 80.0f);
        float Dc = clamp(D, 0.0f, 100.0f);
        float e = (mn - 128.0f) * 0.0078125f;
        float m = mn < 128.0f ? mn : clamp(128.0f + 128.0f * e * e, 0.0f, 255.0f);
        // The + 1 keeps the divisor at 1 or more when mn is 255. With red and mn both 192, m is
        // 160 and delta is about -24.2, so red ends at 167 after the floor.
        delta.x = ((255.0f - (255.0f - c.x) * (255.0f - m) / (255.0f - mn + 1.0f) - c.x) * K) / (Dc + 1.0f);
    }
    if (c.x < 128.0f && c.y < 128.0f && c.z < 128.0f) {
        float e = mx * 0.0078125f;
        float m = mx < 128.0f ? clamp(128.0f * e * e, 0.0f, 255.0f) : mx;
        delta = vec3(SoftLightDark(c.x, m, mx), SoftLightDark(c.y, m, mx), SoftLightDark(c.z, m, mx));
    }
    c = glsl::floor(clamp(c + delta, 0.0f, 255.0f));
    // The weights add up to 255 but the scale is 1/256, so a full level loses one: green 255 over
    // 255 comes out as 254.
    c = glsl::floor(clamp((c * (255.0f - 63.0f) + vec3(213.0f, 255.0f, 253.0f) * 63.0f) * 0.00390625f, 0.0f, 255.0f));
    // Overlay A: normal blend of (115, 68, 0).
    float s = 0.9970703125f, k = 0.0693359375f;
    // The 0.5 keeps P above zero for the division. This overlay ends halfway along its axis: on a
    // 64 x 64 picture P is 34.375, and at the centre i is 34.125, which leaves an alpha of 1 that
    // the opacity step floors to 0.
    float P = (W * k + H * s + 0.5f) * 0.5f;
    float i = u * W * k + (1.0f - v) * H * s;
    float a = SoftLightAlpha(P, i, 128.0f);
    c = glsl::floor(clamp((c * (255.0f - a) + vec3(115.0f, 68.0f, 0.0f) * a) * 0.00390625f, 0.0f, 255.0f));
    // Overlay B: screen blend of (182, 116, 37).
    s = 0.9658203125f;
    k = 0.2587890625f;
    // No factor here, so this gradient spans the full length of its axis.
    P = W * k + H * s + 0.5f;
    i = u * W * k + (1.0f - v) * H * s;
    a = SoftLightAlpha(P, i, 204.0f);
    vec3 S = clamp(255.0f - (255.0f - c) * (255.0f - vec3(182.0f, 116.0f, 37.0f)) * 0.00390625f, 0.0f, 255.0f);
    c = glsl::floor(clamp((c * (255.0f - a) + S * a) * 0.00390625f, 0.0f, 255.0f));
    // Overlay C: normal blend of (238, 255, 252).
    s = 0.390625f;
    k = 0.919921875f;
    P = (W * k + H * s + 0.5f) * 0.8f;
    // The axis runs the other way from overlays A and B: this one is strongest at u = 1, v = 0 and
    // ends after 80 percent of the length.
    i = (1.0f - u) * W * k + v * H * s;
    a = SoftLightAlpha(P, i, 204.0f);
    c = glsl::floor(clamp((c * (255.0f - a) + vec3(238.0f, 255.0f, 252.0f) * a) * 0.00390625f, 0.0f, 255.0f));
    return vec4(clamp(c * 0.00392156862745098f, 0.0f, 1.0f), clamp(a4 * 0.00392156862745098f, 0.0f, 1.0f));
}

vec4 Model_T1VSCocam(vec4 colour, vec2, const glsl::Table* t) {
    const glsl::Table& tb = t[0];
    // The order of lookups and saturation steps is fixed: curves act on single channels and
    // saturation mixes them, so swapping two steps changes the picture.
    vec3 c = Rows(tb, colour.rgb(), 0.1f, 0.2f, 0.3f);
    c = Rows(tb, c, 0.0f, 0.0f, 0.0f);
    c = Rows(tb, c, 0.4f, 0.5f, 0.6f);
    const float fronts[3] = {0.596078431372549f, 0.517647058823529f, 0.341176470588235f};
    for (int k = 0; k < 3; k++) {
        float b = c[k], f = fronts[k];
        float o = b < 0.5f ? 2.0f * f * b : 1.0f - 2.0f * (1.0f - f) * (1.0f - b);
        // Overlay at 20 percent: b = 0.25 under the red front 0.596 gives 0.2 * 0.298 + 0.8 *
        // 0.25, about 0.26.
        c[k] = clamp(0.2f * o + (1.0f - 0.2f) * b, 0.0f, 1.0f);
    }
    c = Saturation01(c, -0.25f);
    c = Rows(tb, c, 0.8f, 0.9f, 1.0f);
    c = Saturation01(c, -0.02f);
    c = Rows(tb, c, 0.7f, 0.7f, 0.7f);
    // Half of the result is the untouched input, so colour must not be modified on the way.
    return vec4(clamp(c * 0.5f + colour.rgb() * 0.5f, 0.0f, 1.0f), colour.w);
}

// ------------------------------------------------------------------ Part C: one table each

vec4 Model_TIce(vec4 colour, vec2, const glsl::Table* t) {
    const glsl::Table& tb = t[0];
    vec3 c = Saturation01(colour.rgb(), -0.49f);
    // Red passes a row of its own before the row shared by all three channels. Model_Ice has the
    // same sequence with computed curves in place of the table.
    c.x = clamp(T(tb, c.x, 1.0f), 0.0f, 1.0f);
    c = clamp(Rows(tb, c, 0.0f, 0.0f, 0.0f), 0.0f, 1.0f);
    c = vec3(AlphaPixel(94.0f / 255.0f, c.x, 0.61f), AlphaPixel(138.0f / 255.0f, c.y, 0.61f),
             AlphaPixel(238.0f / 255.0f, c.z, 0.61f));
    return vec4(c, colour.w);
}

vec4 Model_VintageB(vec4 colour, vec2, const glsl::Table* t) {
    // The selective-colour terms are given for levels 0..255, hence the scaling on entry and again
    // at the sum below.
    SelectiveColour sc(colour.rgb() * 255.0f);
    if (sc.reds()) {
        sc.add(R, sc.W1, 0.4f);
        sc.add(G, sc.W1, 0.12f);
        sc.add(B, sc.W1, 0.1f);
    }
    if (sc.greens()) {
        sc.reduceFloored(R, sc.W1, 16.0f);
        sc.add(G, sc.W1, 0.03f);
        sc.add(B, sc.W1, 0.03f);
    }
    if (sc.cyans()) {
        sc.add(R, sc.W2, 0.35f);
        sc.add(G, sc.W2, 1.0f);
        sc.add(B, sc.W2, 0.23f);
    }
    if (sc.blues()) {
        sc.add(R, sc.W1, 0.44f);
        sc.add(B, sc.W1, 0.26f);
        sc.reduce(G, sc.W1, 36.0f);
    }
    sc.whitesAdd(R, 0.61f, false);
    sc.whitesAdd(G, 0.61f, false);
    sc.whitesAdd(B, 0.27f, false);
    sc.add(R, sc.W3, 0.1f);
    sc.add(G, sc.W3, 0.1f);
    sc.reduce(B, sc.W3, 8.0f);
    sc.blacksAdd(R, 0.22f);
    sc.blacksAdd(B, 0.26f);
    sc.blacksScale(G, 10.0f);
    vec3 c = clamp((sc.c + sc.delta) * 0.0039215686f, 0.0f, 1.0f);
    // The channel mixer: rows of percentages times 2.55 against (colour x 255, 255).
    const float rows[3][4] = {{100, 0, 0, 0}, {0, 102, 0, 0}, {0, 0, 100, 0}};
    // The fourth entry is a constant 255, so a row's last percentage would act as an offset; it is
    // 0 in all three rows.
    const float C[4] = {c.x * 255.0f, c.y * 255.0f, c.z * 255.0f, 255.0f};
    vec3 o;
    for (int k = 0; k < 3; k++) {
        float d = 0.0f;
        // Only green is changed by these rows: 102 percent turns 0.5 into 0.51, and a full green
        // reaches 260.1 and is cut to 255 by the next step.
        for (int j = 0; j < 4; j++) d += clamp(rows[k][j], -200.0f, 200.0f) * 2.55f * C[j];
        o[k] = clamp(d * 0.0039215686f, 0.0f, 255.0f);
    }
    c = o * 0.0039215686f;
    return vec4(Rows(t[0], c, 0.0f, 0.5f, 1.0f), colour.w);
}

vec4 Model_VintageC(vec4 colour, vec2, const glsl::Table* t) {
    const glsl::Table& tb = t[0];
    vec3 c = Rows(tb, colour.rgb(), 0.0f, 0.0f, 0.0f);
    // A quarter of a fixed warm tint is mixed in between the first lookup and the next two.
    c = clamp(c * 0.75f + vec3(243.0f, 211.0f, 165.0f) * 0.0039215686f * 0.25f, 0.0f, 1.0f);
    c = Rows(tb, c, 0.25f, 0.5f, 0.75f);
    c = Rows(tb, c, 1.0f, 1.0f, 1.0f);
    c = clamp(glsl::floor(c * 255.0f), 0.0f, 255.0f);
    // Settings in percent. The reducing calls take the percentage as it is, the adding calls take
    // a positive fraction, so a negative setting is multiplied by -0.01: blues.z = -12 becomes
    // 0.12.
    const vec3 yellows(10, 4, -8), blues(7, 62, -12), whites(15, -12, 32), neutrals(-6, -10, -15), blacks(7, 43, 45);
    SelectiveColour sc(c);
    if (sc.yellows()) {
        sc.reduce(R, sc.W2, yellows.x);
        sc.reduce(G, sc.W2, yellows.y);
        sc.add(B, sc.W2, yellows.z * -0.01f);
    }
    if (sc.blues()) {
        sc.reduce(R, sc.W1, blues.x);
        sc.reduce(G, sc.W1, blues.y);
        sc.add(B, sc.W1, blues.z * -0.01f);
    }
    sc.whitesLift(R, whites.x, -1.0f);
    sc.whitesAdd(G, whites.y * -0.01f, true);
    sc.whitesLift(B, whites.z, -1.0f);
    sc.add(R, sc.W3, neutrals.x * -0.01f);
    sc.add(G, sc.W3, neutrals.y * -0.01f);
    sc.add(B, sc.W3, neutrals.z * -0.01f);
    sc.blacksScale(R, blacks.x);
    sc.blacksScale(G, blacks.y);
    sc.blacksScale(B, blacks.z);
    c = sc.c + sc.delta;  // not clamped
    return vec4(clamp(c * 0.0039215686f, 0.0f, 1.0f), colour.w);
}

vec4 Model_Vivid(vec4 colour, vec2, const glsl::Table* t) {
    // Red and green share the first row and blue uses the last; no arithmetic follows the lookup.
    return vec4(Rows(t[0], colour.rgb(), 0.0f, 0.0f, 1.0f), colour.w);
}

// ------------------------------------------------------------------ shader-only filters

vec4 Model_ColorOverlay(vec4 colour, vec2, const glsl::Table*) {
    vec3 c = colour.rgb();
    for (int k = 0; k < 3; k++) {
        float b = c[k];
        // The colour is overlaid on itself, which raises contrast: 0.25 becomes 0.125 and 0.75
        // becomes 0.875.
        c[k] = b < 0.5f ? 2.0f * b * b : 1.0f - 2.0f * (1.0f - b) * (1.0f - b);
    }
    c = Saturation01(c, -0.3f);
    const vec3 f = vec3(191.0f, 187.0f, 152.0f) / 255.0f;
    // Adds 20 percent of the tint, about 0.15 for red, and caps the sum at 1.
    c = Min(vec3(1.0f), 0.2f * f + c);
    const vec3 s = vec3(137.0f, 169.0f, 154.0f) / 255.0f;
    for (int k = 0; k < 3; k++) {
        float b = c[k];
        // All three components of s are above 0.5, so the square-root arm is the one that runs.
        c[k] = s[k] < 0.5f ? (2.0f * s[k] - 1.0f) * (b - b * b) + b : (2.0f * s[k] - 1.0f) * (sqrtf(b) - b) + b;
    }
    return vec4(c, colour.w);
}

namespace {

float Curve1(float v) {
    // A spline through (0, 0), (76, 74), (129, 139), (199, 221) and (255, 255). Neighbouring
    // segments share the second derivative at their common knot, so a changed knot means new
    // values on both sides.
    float x = clamp(v * 255.0f, 0.0f, 255.0f), f;
    if (x < 76.0f)
        f = Segment(x, 0.0f, 0.973684192f, 76.0f, 0.0f, 0.00559261115f);
    else if (x < 129.0f)
        f = Segment(x - 76.0f, 74.0f, 1.22641504f, 53.0f, 0.00559261115f, 0.00138663058f);
    else if (x < 199.0f)
        f = Segment(x - 129.0f, 139.0f, 1.17142856f, 70.0f, 0.00138663058f, -0.0138205476f);
    else if (x < 255.0f)
        f = Segment(x - 199.0f, 221.0f, 0.607142866f, 56.0f, -0.0138205476f, 0.0f);
    else
        f = 255.0f;
    return clamp(clamp(f, 0.0f, 255.0f) / 255.0f, 0.0f, 1.0f);
}

float Curve2(float v) {
    // With both second derivatives at 0 the segment is a straight line from (0, 0) to (241, 255);
    // higher levels are full.
    float x = clamp(v * 255.0f, 0.0f, 255.0f);
    float f = x < 241.0f ? Segment(x, 0.0f, 1.05809128f, 241.0f, 0.0f, 0.0f) : 255.0f;
    return clamp(clamp(f, 0.0f, 255.0f) / 255.0f, 0.0f, 1.0f);
}

float Curve4(float x) {
    // Unlike Curve1 and Curve2 this one takes and returns levels 0..255. Its knots are (0, 0),
    // (127, 128), (178, 215) and (229, 255), and it stays at 255 from there on.
    float f;
    if (x < 127.0f)
        f = Segment(x, 0.0f, 1.0078740f, 127.0f, 0.0f, 0.016228411f);
    else if (x < 178.0f)
        f = Segment(x - 127.0f, 128.0f, 1.7058823f, 51.0f, 0.016228411f, -0.031162061f);
    else if (x < 229.0f)
        f = Segment(x - 178.0f, 215.0f, 0.78431374f, 51.0f, -0.031162061f, 0.0f);
    else
        f = 255.0f;
    return clamp(f, 0.0f, 255.0f);
}

// Orlith's soft light and normal blend on 0..255.
float OrlithSoft(float F, float Bk) {
    // F is the front and Bk the backdrop. The branch depends on the front and includes 128 in the
    // darker arm.
    float A = F / 255.0f, b = Bk / 255.0f;
    if (F <= 128.0f) return clamp(((2.0f * A - 1.0f) * (b - b * b) + b) * 255.0f, 0.0f, 255.0f);
    return clamp(((2.0f * A - 1.0f) * (sqrtf(b) - b) + b) * 255.0f, 0.0f, 255.0f);
}
float OrlithNormal(float F, float Bk, float alphaF, float k) {
    // alphaF is the front's own alpha on 0..255 and k an overall opacity on 0..1; together they
    // weigh F by k * a.
    float a = alphaF / 255.0f;
    return clamp(k * (a * F + (1.0f - a) * Bk) + (1.0f - k) * Bk, 0.0f, 255.0f);
}

}  // namespace

vec4 Model_Ice(vec4 colour, vec2, const glsl::Table*) {
    vec3 c = Saturation01(colour.rgb(), -0.49f);
    // Red goes through Curve2 first and then through Curve1 with the other channels.
    c.x = Curve2(c.x);
    c = vec3(Curve1(c.x), Curve1(c.y), Curve1(c.z));
    c = vec3(AlphaPixel(94.0f / 255.0f, c.x, 0.61f), AlphaPixel(138.0f / 255.0f, c.y, 0.61f),
             AlphaPixel(238.0f / 255.0f, c.z, 0.61f));
    return vec4(c, colour.w);
}

vec4 Model_Orlith(vec4 colour, vec2, const glsl::Table*) {
    vec3 c = clamp(colour.rgb() * 255.0f, 0.0f, 255.0f);
    const float a = clamp(colour.w * 255.0f, 0.0f, 255.0f);
    // The unprocessed colour is kept because it returns as the front of the last soft light.
    const vec3 t = c;
    // The weights sum to 256 and the 128 adds half a level. White reaches 255.5 and is clamped to
    // exactly 255, which sends it to the else branch below.
    float gray = clamp((77.0f * c.x + 150.0f * c.y + 29.0f * c.z + 128.0f) / 256.0f, 0.0f, 255.0f);
    vec3 mask;
    if (gray < 255.0f) {
        const vec3 lo(52.0f, 6.0f, 79.0f), hi(149.0f, 132.0f, 136.0f);
        // Gray picks a point between two tints: 127.5 gives (100.5, 69, 107.5). At 255 the mask is
        // white instead of hi, so white stays white through the screen.
        mask = clamp(lo + (hi - lo) * gray / 255.0f, 0.0f, 255.0f);
    } else {
        mask = vec3(gray);
    }
    vec3 s = Screen255(c, mask);
    s.x = clamp(0.00266f * s.x * s.x + 0.32127f * s.x, 0.0f, 255.0f);
    s.y = clamp(0.00081f * s.y * s.y + 0.79244f * s.y, 0.0f, 255.0f);
    s.z = clamp(0.00265f * s.z * s.z + 0.3254f * s.z, 0.0f, 255.0f);
    s = clamp(-0.0020875f * s * s + 1.53232f * s, 0.0f, 255.0f);
    // A constant front of 242 at 55 percent: a level of 64 goes to about 121.2 in the soft light
    // and to about 95.5 after the blend.
    for (int k = 0; k < 3; k++) s[k] = OrlithNormal(OrlithSoft(242.0f, s[k]), s[k], 255.0f, 0.55f);
    for (int k = 0; k < 3; k++) s[k] = OrlithSoft(t[k], s[k]);
    SelectiveColour sc(s);
    if (sc.reds()) {
        sc.add(R, sc.W1, 1.0f);
        sc.reduce(B, sc.W1, 100.0f);
    }
    if (sc.yellows()) {
        sc.add(R, sc.W2, 0.1f);
        sc.add(B, sc.W2, 1.0f);
    }
    sc.add(R, sc.W3, 0.03f);
    sc.reduce(B, sc.W3, 17.0f);
    s = sc.result255();
    return vec4(clamp(s / 255.0f, 0.0f, 1.0f), clamp(a / 255.0f, 0.0f, 1.0f));
}

vec4 SaturationFilter(vec4 colour, float p) {
    vec3 c = colour.rgb();
    // A pixel with any two channels nearly equal is returned as it is, which covers grays and also
    // a pure red. It also keeps d / s2 below from becoming 0 / 0 for black and white.
    if (!(fabsf(c.x - c.y) > 0.00001f && fabsf(c.x - c.z) > 0.00001f && fabsf(c.y - c.z) > 0.00001f)) return colour;
    float lo = glsl::min3(c), hi = glsl::max3(c);
    float d = hi - lo, s2 = hi + lo;
    float L = s2 / 2.0f;
    if (L > 0.5f) s2 = 2.0f - s2;
    float S = d / s2, k;
    if (p > 0.0f) {
        float t = p + S;
        // Limits the gain for colours that are already saturated. With p = 0.7, S = 0.2 gives t =
        // 0.3 and k = 2.33, S = 0.5 gives t = 0.5 and k = 1, and S = 1 gives k = 0.
        t = t > 1.0f ? S : 1.0f - p;
        k = 1.0f / t - 1.0f;
    } else {
        // Zero or negative p is used directly: -1 moves each channel onto L, which is gray.
        k = p;
    }
    return vec4(clamp(c + (c - L) * k, 0.0f, 1.0f), colour.w);
}

vec4 Model_Saturation(vec4 colour, vec2, const glsl::Table*) { return SaturationFilter(colour, 70.0f * 0.01f); }

vec4 Model_Vintagebreeze(vec4 colour, vec2, const glsl::Table*) {
    const vec3 t = clamp(colour.rgb() * 255.0f, 0.0f, 255.0f);
    vec3 g = Saturation01(colour.rgb(), -1.0f);
    vec3 c = clamp(g * 255.0f, 0.0f, 255.0f);
    const float a = clamp(colour.w * 255.0f, 0.0f, 255.0f);
    // The original is screened over its version at saturation -1, and a fifth of the original is
    // mixed back in next.
    vec3 s = Screen255(t, c);
    s = clamp(0.8f * s + 0.2f * t, 0.0f, 255.0f);
    // Exclusion with (101, 69, 106) at full opacity, 45 percent of it.
    const vec3 m(101.0f, 69.0f, 106.0f);
    const float al = 255.0f / 255.0f, k = 0.45f;
    // The divisor is 128, so a level of 128 is left as it is while black turns into m.
    vec3 e = (m + s) - m * s / 128.0f;
    // al is 1, so this mix only clamps e; the strength comes from k in the next step.
    e = clamp(e * al + s * (1.0f - al), 0.0f, 255.0f);
    s = clamp(k * e + (1.0f - k) * s, 0.0f, 255.0f);
    SelectiveColour sc(s);
    if (sc.reds()) {
        sc.reduce(R, sc.W1, 50.0f);
        sc.reduce(G, sc.W1, 50.0f);
        sc.reduce(B, sc.W1, 50.0f);
    }
    sc.reduce(R, sc.W3, 13.0f);
    sc.reduce(G, sc.W3, 13.0f);
    sc.reduce(B, sc.W3, 1.0f);
    sc.blacksScale(G, 49.0f);
    sc.blacksScale(B, 14.0f);
    s = sc.result255();
    s = vec3(Curve4(s.x), Curve4(s.y), Curve4(s.z));
    return vec4(clamp(s / 255.0f, 0.0f, 1.0f), clamp(a / 255.0f, 0.0f, 1.0f));
}

// ------------------------------------------------------------------ cases

const std::vector<DirectCase>& Cases() {
    // Tolerances: the models follow the texts operation by operation in single precision, so a
    // difference is the GPU's own rounding (its division and square root, or a product landing
    // on the other side of a level or table-entry boundary): one level. Where the text floors
    // whole levels between lookups (SoftLight, VintageC) or floors a selective-colour term
    // (VintageB), such a flip may pass through a steep row: a few levels in a few pixels.
    // Vivid is a pure lookup of exact texel values.
#define VYR_TOL_ONE_LEVEL 1, 0.1, 0.0, 0, "GPU rounding between steps: a value at a level boundary ends one level off"
#define VYR_TOL_FLOORED_LEVELS 1, 0.1, 0.005, 4, \
    "whole levels floored between lookups: a flip at a level boundary may pass through a steep row"
    // Built on the first call and never changed, so pointers into it stay valid for the rest of
    // the run. Filters without a table have a null row builder and 0 rows.
    static const std::vector<DirectCase> s_cases = {
        {"Momento", 0x10000151, XMomento_BuildTableRows, XMOMENTO_TABLE_ROWS, 0, Model_Momento, VYR_TOL_ONE_LEVEL,
         false},
        {"RedGelb", 0x1000010d, XRedGelb_BuildTableRows, XREDGELB_TABLE_ROWS, 0, Model_RedGelb, VYR_TOL_ONE_LEVEL,
         false},
        {"SoftLight", 0x10000099, XSoftLight_BuildTableRows, XSOFTLIGHT_TABLE_ROWS, 0, Model_SoftLight,
         VYR_TOL_FLOORED_LEVELS, false},
        {"T1VSCocam", 0x10000103, XT1VSCocam_BuildTableRows, XT1VSCOCAM_TABLE_ROWS, XT1VSCOCAM_WORK_BYTES,
         Model_T1VSCocam, VYR_TOL_ONE_LEVEL, false},
        {"TIce", 0x10000072, XTIce_BuildTableRows, XTICE_TABLE_ROWS, 0, Model_TIce, VYR_TOL_ONE_LEVEL, false},
        {"VintageB", 0x1000010a, XVintageB_BuildTableRows, XVINTAGEB_TABLE_ROWS, XVINTAGEB_WORK_BYTES, Model_VintageB,
         VYR_TOL_FLOORED_LEVELS, false},
        {"VintageC", 0x10000115, XVintageC_BuildTableRows, XVINTAGEC_TABLE_ROWS, XVINTAGEC_WORK_BYTES, Model_VintageC,
         VYR_TOL_FLOORED_LEVELS, false},
        {"Vivid", 0x1000000b, XVivid_BuildTableRows, XVIVID_TABLE_ROWS, 0, Model_Vivid, VYR_TOL_PURE_LOOKUP, false},
        {"ColorOverlay", 0x10000068, nullptr, 0, 0, Model_ColorOverlay, VYR_TOL_ONE_LEVEL, false},
        {"Ice", 0x10000073, nullptr, 0, 0, Model_Ice, VYR_TOL_ONE_LEVEL, false},
        {"Orlith", 0x10000092, nullptr, 0, 0, Model_Orlith, VYR_TOL_ONE_LEVEL, false},
        {"Saturation", 0x10000035, nullptr, 0, 0, Model_Saturation, VYR_TOL_ONE_LEVEL, false},
        {"Vintagebreeze", 0x10000093, nullptr, 0, 0, Model_Vintagebreeze, VYR_TOL_ONE_LEVEL, false},
    };
#undef VYR_TOL_FLOORED_LEVELS
#undef VYR_TOL_ONE_LEVEL
    return s_cases;
}

// Matches the exact name and returns null when there is none, so a misspelt name crashes a caller
// that dereferences the result unchecked.
const DirectCase* FindCase(const char* szName) {
    for (const DirectCase& c : Cases())
        if (strcmp(c.szName, szName) == 0) return &c;
    return nullptr;
}

namespace {

template <class Fn>
glrig::Image Render(const glrig::Image& src, Where where, Fn fn) {
    glrig::Image img(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) {
            const uint8_t* s = src.at(x, y);
            // The picture sampler of the fragment texts is declared without precision (lowp).
            vec4 colour(glsl::from8_lowp(s[0]), glsl::from8_lowp(s[1]), glsl::from8_lowp(s[2]), glsl::from8_lowp(s[3]));
            // Texture coordinates are taken at pixel centres, as a full-viewport quad interpolates
            // them: in a picture 4 wide, x = 0 gives 0.125.
            vec2 uv((x + 0.5f) / src.width, (y + 0.5f) / src.height);
            vec4 ret = fn(colour, uv);
            uint8_t* d = img.at(x, y);
            d[0] = glsl::to8(ret.x);
            d[1] = glsl::to8(ret.y);
            d[2] = glsl::to8(ret.z);
            // The model's alpha is kept except for the output, where it is forced to 255.
            d[3] = where == Where::Output ? 255 : glsl::to8(ret.w);
        }
    return img;
}

}  // namespace

glrig::Image ModelImage(const DirectCase& c, const glrig::Image& src, Where where, vyrtest::PFN_FilterModel pfnModel) {
    // The table below only points into this vector, so it has to live until Render returns.
    std::vector<uint8_t> rows;
    if (c.pfnRows != nullptr) rows = vyrdirect::CaseRows(c);
    glsl::Table tables[1];
    tables[0].data = rows.empty() ? nullptr : rows.data();
    tables[0].rows = (int)c.lRows;
    // A caller can pass its own model and still use the case's tables.
    vyrtest::PFN_FilterModel fn = pfnModel != nullptr ? pfnModel : c.pfnModel;
    // Must be set before Render, since Model_SoftLight reads the extents for every pixel.
    g_fExtentW = (float)src.width;
    g_fExtentH = (float)src.height;
    return Render(src, where, [&](vec4 colour, vec2 uv) { return fn(colour, uv, tables); });
}

// For functions with one parameter and no table, such as SaturationFilter at strengths other than
// its fixed 0.7. The extents are not set here, so fn must not depend on them.
glrig::Image ModelImageOf(const glrig::Image& src, Where where, vec4 (*fn)(vec4, float), float p) {
    return Render(src, where, [&](vec4 colour, vec2) { return fn(colour, p); });
}

}  // namespace vyrdirectgrades
