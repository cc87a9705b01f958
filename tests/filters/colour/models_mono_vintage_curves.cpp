// CPU models and case rows of the curve-table filters Filter1995, TolamColor, BlackWhite,
// BlackWhite2, BlackWhiteA, BlackWhiteB, BlackWhiteVantu, Vintage, W01, W02, W03 and JovT02,
// written from their formulas (not from the shader texts). Zorav2 (its weight follows the frame
// size), Pravo13Modified and Pravo13ModifiedDark (they need a resource directory) have their
// own suites (mono_vintage_curves_tables_test.cpp, mono_vintage_curves_gl_test.cpp); their models are here too.
#include "filters/colour/mono_vintage_curves_models.h"

#include <math.h>

#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_models.h"
#include "filters/common/filters_case_table.h"

using namespace glsl;

namespace vyrtest {
namespace monovintage {

// Gives the expected output of each filter for one pixel, mostly as channel curves read from the
// first table with selective-colour, grey-mix or tint steps between them. Lookups work on 0..1 and
// the selective colour on 0..255, so the models scale back and forth, and some divide by 256 on
// the way back. A selective colour is built from the colour at that point, then its groups are
// applied, then the result is read. The rows at the end pair models with table builders and
// tolerances; models that need the frame size take it as extra arguments.
enum { R = 0, G = 1, B = 2 };

// ---------------------------------------------------------------- small helpers

static vec3 vmax(vec3 a, vec3 b) { return vec3(fmaxf(a.x, b.x), fmaxf(a.y, b.y), fmaxf(a.z, b.z)); }
// Used with a constant colour as a per-channel ceiling, as vmax serves as a floor.
static vec3 vmin(vec3 a, vec3 b) { return vec3(fminf(a.x, b.x), fminf(a.y, b.y), fminf(a.z, b.z)); }

// Entry of row y (texture coordinate) for a channel value v.
static float T(const Table* t, float v, float y) { return sample(t[0], v, y); }
// Sends all three channels through one row, without a clamp of its own.
static vec3 T3(const Table* t, vec3 c, float y) { return vec3(T(t, c.x, y), T(t, c.y, y), T(t, c.z, y)); }

// Builds the grey from the smallest channel up: the middle's excess over it is weighted by a
// secondary colour, the largest's excess over the middle by a primary. With reds 0.34 and yellows
// 0.90, (0.8, 0.5, 0.2) gives 0.3 * 0.34 + 0.3 * 0.90 + 0.2 = 0.572. A neutral input comes back
// unchanged, whatever the weights.
float BlackAndWhite6(vec3 c, float reds, float yellows, float greens, float cyans, float blues, float magentas) {
    float mx = max3(c), mn = min3(c), md = c.x + c.y + c.z - mx - mn;
    float wMax, wMid;
    // The order of these tests does not affect ties: when two channels share the maximum, mx - md
    // is 0 and wMax drops out, and when two share the minimum, wMid drops out.
    if (mx == c.x) {
        wMax = reds;
        wMid = mn == c.z ? yellows : magentas;
    } else if (mx == c.y) {
        wMax = greens;
        wMid = mn == c.z ? yellows : cyans;
    } else {
        wMax = blues;
        wMid = mn == c.y ? magentas : cyans;
    }
    // The clamp matters because weights may be negative or above 1: pure blue with a blues weight
    // of -1.83 would give -1.83 and becomes 0.
    return clamp((mx - md) * wMax + (md - mn) * wMid + mn, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- Part A filters

vec4 Model_Filter1995(vec4 colour, vec2, const Table* t) {
    vec3 c = colour.rgb();
    // Moves dark channels 30 percent of the way up to a floor colour: black becomes about (7.8,
    // 14.7, 2.4) in levels. Channels already above the floor are unchanged.
    c = clamp(mix(c, vmax(vec3(26.0f, 49.0f, 8.0f) / 255.0f, c), 0.3f), 0.0f, 1.0f);
    SelectiveColour s(c * 255.0f);
    if (s.reds()) {
        s.add(R, s.W1, 0.06f);
        s.add(G, s.W1, 0.32f);
        s.add(B, s.W1, 0.32f);
    }
    if (s.greens()) {
        s.add(R, s.W1, 1.0f);
        s.add(G, s.W1, 1.0f);
        s.add(B, s.W1, 0.4f);
    }
    if (s.cyans()) {
        s.add(R, s.W2, 1.0f);
        s.add(G, s.W2, 0.25f);
        s.reduceFloored(B, s.W2, 20.0f);
    }
    if (s.blues()) {
        s.reduce(R, s.W1, 20.0f);
        s.add(G, s.W1, 0.7f);
        s.reduce(B, s.W1, 80.0f);
    }
    s.whitesLift(R, 65.0f);
    s.whitesAdd(G, 0.45f, true);
    s.whitesLift(B, 32.0f);
    s.add(R, s.W3, 0.24f);
    s.add(G, s.W3, 0.28f);
    s.add(B, s.W3, 0.28f);
    s.blacksScale(R, 9.0f);
    s.blacksScale(G, 2.0f);
    s.blacksScale(B, 11.0f);
    // Thirty percent of the colour that entered the selective colour is mixed back.
    c = clamp(mix(s.result01(), c, 0.3f), 0.0f, 1.0f);
    // The counterpart at the bright end: channels above the ceiling move 80 percent of the way
    // down to it, so a red of 255 becomes 0.2 * 255 + 0.8 * 205 = 215.
    c = clamp(mix(c, vmin(vec3(205.0f, 225.0f, 243.0f) / 255.0f, c), 0.8f), 0.0f, 1.0f);
    c = vec3(T(t, c.x, 0.0f), T(t, c.y, 0.5f), T(t, c.z, 1.0f));
    // Applied after the last lookup, so no output channel is below 30 levels.
    c = clamp(c, 30.0f / 255.0f, 1.0f);
    return vec4(c, colour.w);
}

vec4 Model_TolamColor(vec4 colour, vec2, const Table* t) {
    // Turns a row number into its texture coordinate in steps of 1/8; row 6 is at 0.75.
    auto Y = [](int k) { return (float)k / 8.0f; };
    // The inner call runs first: row 0, then row 1. Curves do not commute, so the nesting fixes
    // the order.
    vec3 c = T3(t, T3(t, colour.rgb(), Y(0)), Y(1));
    float L = (min3(c) + max3(c)) * 0.5f;
    // A negative amount pulls channels towards the midpoint L: 0.8 around 0.5 becomes 0.707.
    c = clamp(c + (c - L) * -0.31f, 0.0f, 1.0f);
    c = T3(t, c, Y(2));
    c = vec3(T(t, c.x, Y(3)), T(t, c.y, Y(4)), T(t, c.z, Y(5)));
    SelectiveColour s(clamp(c * 255.0f, 0.0f, 255.0f));
    if (s.reds()) {
        s.reduce(R, s.W1, 34.0f);
        s.reduce(G, s.W1, 94.0f);
        s.reduce(B, s.W1, 57.0f);
    }
    if (s.yellows())
        for (int ch = 0; ch < 3; ch++) s.add(ch, s.W2, 1.0f);
    if (s.greens())
        for (int ch = 0; ch < 3; ch++) s.add(ch, s.W1, 1.0f);
    if (s.cyans()) {
        s.add(R, s.W2, 0.21f);
        s.add(G, s.W2, 0.73f);
        s.add(B, s.W2, 0.69f);
    }
    s.whitesAdd(R, 0.02f, true);
    s.whitesAdd(G, 0.14f, true);
    s.whitesAdd(B, 0.01f, true);
    c = clamp(s.result255() / 256.0f, 0.0f, 1.0f);
    return vec4(T3(t, c, Y(6)), colour.w);
}

vec4 Model_Zorav2(vec4 colour, vec2 uv, const Table* t, float W, float H, float sWeight) {
    auto Y = [](int k) { return (float)k / 8.0f; };
    vec3 c = clamp(colour.rgb() * 255.0f, 0.0f, 255.0f);
    // Offsets from the frame centre in pixels, not in texture units, so d depends on the frame
    // size and sWeight has to suit it.
    float dx = uv.x * W - W / 2.0f, dy = uv.y * H - H / 2.0f;
    float d = (dx * dx + dy * dy) * sWeight;
    // At the centre the distance is 0 and d is 448, so a is 224. Once the weighted distance
    // reaches 448, a is 0 and only K is left in m.
    d = clamp(512.0f - (d + 64.0f), 0.0f, 512.0f);
    float a = d * 0.5f;
    // The overlay colour is strongest at uv.y = 0 and fades to black at uv.y = 1.
    vec3 K = clamp(vec3(41.0f, 20.0f, 100.0f) * (1.0f - uv.y), 0.0f, 255.0f);
    // The weights a and 255 - a add up to 255 but the divisor is 256, so the blend is slightly
    // darker than either input would suggest: 255 mixed with 255 gives 254.
    vec3 m = clamp((c * a + K * (255.0f - a)) / 256.0f, 0.0f, 255.0f);
    c = clamp(c * 0.3f + m * 0.7f, 0.0f, 255.0f);
    c = T3(t, clamp(c / 256.0f, 0.0f, 1.0f), Y(0)) * 255.0f;
    float L = (min3(c) + max3(c)) / 2.0f;
    c = clamp(c + (c - L) * -0.3f, 0.0f, 255.0f);
    SelectiveColour s(c);
    if (s.reds()) {
        s.reduce(R, s.W1, 89.0f);
        s.reduce(G, s.W1, 46.0f);
        s.reduce(B, s.W1, 11.0f);
    }
    if (s.yellows()) s.reduce(B, s.W2, 52.0f);
    if (s.cyans()) {
        // Red reduced with blue's P, D and Q.
        s.delta.x -= floorf(s.P(B) * s.W2 * fminf(48.0f, s.D(B)) / 256.0f * s.Q(B));
        s.add(G, s.W2, 0.04f);
        s.reduceFloored(B, s.W2, 78.0f);
    }
    if (s.blues()) {
        s.add(R, s.W1, 0.63f);
        s.add(B, s.W1, 0.06f);
        // Green reduced with red's P, D and Q.
        s.delta.y -= s.P(R) * s.W1 * fminf(8.0f, s.D(R)) / 256.0f * s.Q(R);
    }
    if (s.magentas()) s.reduce(G, s.W2, 4.0f);
    s.whitesAdd(R, 0.87f, true);
    s.whitesAdd(G, 1.0f, true);
    s.whitesLift(B, 36.0f);
    c = clamp(s.result255() / 256.0f, 0.0f, 1.0f);
    // Red alone passes row 1, and it must do so before all three channels share row 2.
    c.x = T(t, c.x, Y(1));
    c = T3(t, c, Y(2));
    c = vec3(T(t, c.x, Y(3)), T(t, c.y, Y(4)), T(t, c.z, Y(5)));
    return vec4(c, colour.w);
}

vec4 Model_BlackWhite(vec4 colour, vec2, const Table* t) {
    // The weights add up to 1, so white keeps index 1.
    float grey = 0.299f * colour.x + 0.587f * colour.y + 0.114f * colour.z;
    float v = T(t, grey, 0.0f);
    return vec4(v, v, v, 1.0f);
}

// BlackWhite2's tint colour for a grey g.
static vec3 BlackWhite2_ColorMix(float g, vec3 K) {
    // K contributes only its channel differences; brightness comes from g. For K = (69, 50, 31),
    // la is 38 and lb 19. The 1 added to both terms of k keeps the ratio finite when red equals
    // blue.
    float la = K.x - K.z, lb = K.y - K.z;
    float k = (lb + 1.0f) * 1024.0f / (la + 1.0f);
    // Solves for the green that gives the tinted colour the brightness g under the weights 77, 151
    // and 28. With the K above, g = 128 gives about red 143.9, green 124.9 and blue 105.9, whose
    // weighted mean is 128.5.
    float lG = (g * 256.0f - 77.0f * la + 105.0f * lb + 128.0f) / 256.0f;
    float lB = lG - lb, lR;
    // Too dark for the full differences: blue stops at 0, and red and green share the brightness
    // in the ratio k / 1024. With that K, g = 10 gives red 16.6 and green 8.5.
    if (lG <= 0.0f || lB < 0.0f) {
        lB = fmaxf(lB, 0.0f);
        lR = clamp((g * 1048576.0f / (77.0f + 151.0f * k / 1024.0f)) / 4096.0f, 0.0f, 255.0f);
        lG = clamp(lR * k / 1024.0f, 0.0f, 255.0f);
    } else {
        lR = la + lB;
        // Too bright: red is held at 255, and blue and green are solved again to make up the
        // brightness. With that K, g = 250 gives blue about 240 and green about 248.
        if (lR > 255.0f) {
            lR = 255.0f;
            lB = ((g - 77.0f - 150.0f * k / 1024.0f) * 1048576.0f) / (28.0f - (k - 1024.0f) * 151.0f / 1024.0f + 1.0f) /
                 4096.0f;
            lG = (k * 256.0f - (k - 1024.0f) * lB) / 1024.0f;
        }
    }
    return clamp(vec3(lR, lG, lB) / 255.0f, 0.0f, 1.0f);
}

vec4 Model_BlackWhite2(vec4 colour, vec2 uv, const Table* t) {
    float n = fract(43758.5453f * sinf(12.9898f * uv.x + 78.233f * uv.y));
    // The grain spans about 3 levels of 255 to either side of zero.
    float noise = (n - 0.5f) * (1.5f * 0.01568627450980392f);
    vec3 c = colour.rgb() + vec3(noise);
    // The noise can push a channel outside 0..1, so the lightness is clamped before it is used.
    // From here to the tint, the colour is neutral going into the lookups.
    float L = clamp((max3(c) + min3(c)) / 2.0f, 0.0f, 1.0f);
    c = vec3(clamp(L + (1.0f - L) * 0.1f, 0.0f, 1.0f));
    c = T3(t, T3(t, c, 0.0f), 1.0f);
    // The weights add up to 256 while c is on 0..1, so white gives 256 and needs the clamp to 255.
    float g = clamp(floorf(77.0f * c.x + 151.0f * c.y + 28.0f * c.z + 0.5f), 0.0f, 255.0f);
    c = mix(c, BlackWhite2_ColorMix(g, vec3(69.0f, 50.0f, 31.0f)), 0.2f);
    // A multiply by 144/255 at 20 percent, the same as scaling by about 0.913.
    c = clamp(c * 144.0f / 255.0f * 0.2f + c * 0.8f, 0.0f, 1.0f);
    return vec4(c, colour.w);
}

vec4 Model_BlackWhiteA(vec4 colour, vec2, const Table* t) {
    float g = BlackAndWhite6(colour.rgb(), 0.52f, 1.17f, 0.7f, 0.94f, 0.28f, 0.96f);
    // The grey passes its own curve before it is split into three tinted channels; the shared row
    // at 0.25 comes after the split.
    g = T(t, g, 0.0f);
    vec3 c(T(t, g, 0.5f), T(t, g, 0.75f), T(t, g, 1.0f));
    c = T3(t, c, 0.25f);
    // Half of the source is mixed back, so the result keeps some of its original colour.
    c = c * 0.5f + colour.rgb() * 0.5f;
    return vec4(c, colour.w);
}

// Works without a table, matching the null builder and zero row count in its case row; a lookup
// added here would need both. Some weights are negative, so saturated blues go to black.
vec4 Model_BlackWhiteB(vec4 colour, vec2, const Table*) {
    float g = BlackAndWhite6(colour.rgb(), 0.87f, 1.41f, 1.5f, -0.06f, -1.83f, -0.04f);
    return vec4(g, g, g, colour.w);
}

vec4 Model_BlackWhiteVantu(vec4 colour, vec2, const Table* t) {
    float g = BlackAndWhite6(colour.rgb(), 0.34f, 0.90f, 0.66f, 0.75f, 0.10f, 0.41f);
    return vec4(T(t, g, 0.0f), T(t, g, 0.5f), T(t, g, 1.0f), colour.w);
}

// ---------------------------------------------------------------- Part F filters

vec4 Model_Pravo13Modified(vec4 colour, vec2, const Table* t) {
    auto Y = [](int k) { return (float)k / 8.0f; };
    // Blue skips this first stage; rows 0 and 1 serve red and green.
    vec3 c(T(t, colour.x, Y(0)), T(t, colour.y, Y(1)), colour.z);
    c = T3(t, c, Y(2));
    c = vec3(T(t, c.x, Y(3)), T(t, c.y, Y(4)), T(t, c.z, Y(5)));
    c = T3(t, c, Y(6));
    // Expects 0..1, unlike the 0..255 helpers used elsewhere, and must come before the row 7
    // lookup.
    c = SaturationFull(c, -0.29f);
    return vec4(T3(t, c, Y(7)), colour.w);
}

vec4 Model_Pravo13ModifiedDark(vec4 colour, vec2 uv, const Table* t, float w, float h) {
    // Follows the same steps as Model_Pravo13Modified up to the saturation, then uses an overlay
    // and a vignette in place of row 7. A change to the shared steps belongs in both.
    auto Y = [](int k) { return (float)k / 8.0f; };
    vec3 c(T(t, colour.x, Y(0)), T(t, colour.y, Y(1)), colour.z);
    c = T3(t, c, Y(2));
    c = vec3(T(t, c.x, Y(3)), T(t, c.y, Y(4)), T(t, c.z, Y(5)));
    c = T3(t, c, Y(6));
    c = SaturationFull(c, -0.29f);
    // alphaBlend(c, overlay(c, 0), 1): overlay with black is 0 up to 0.5, 2c - 1 above.
    for (int ch = 0; ch < 3; ch++) {
        float v = c[ch];
        float o = v <= 0.5f ? 0.0f : 2.0f * v - 1.0f;
        // With the overlay at 30 percent, 0.5 becomes 0.35 and 0.8 becomes 0.74; 1 stays 1.
        c[ch] = clamp(0.3f * o + 0.7f * v, 0.0f, 1.0f);
    }
    // The vignette: ((x - 0.5) w / s)^2 + ((y - 0.5) h / s)^2 beyond 0.5 darkens by 0.3125 per unit.
    float s = 0.2f * (w + h);
    // In a square frame s is 0.4 * w, so a corner has dx = dy = 1.25 in size, d = 2.625 and a
    // factor of about 0.18. The centre has d = 0 and is not darkened.
    float dx = (uv.x - 0.5f) * w / s, dy = (uv.y - 0.5f) * h / s;
    float d = fmaxf(dx * dx + dy * dy - 0.5f, 0.0f);
    c = c * (1.0f - d * 0.3125f);
    return vec4(c, colour.w);
}

vec4 Model_Vintage(vec4 colour, vec2, const Table* t) {
    return vec4(T(t, colour.x, 0.0f), T(t, colour.y, 0.5f), T(t, colour.z, 1.0f), colour.w);
}

vec4 Model_W01(vec4 colour, vec2, const Table* t) {
    // The six rows are spaced by 0.2: the first three are the channel curves before the selective
    // colour, the last three those after it.
    vec3 c(T(t, colour.x, 0.0f), T(t, colour.y, 0.2f), T(t, colour.z, 0.4f));
    SelectiveColour s(c * 255.0f);
    if (s.reds()) {
        s.add(G, s.W1, 0.12f);
        s.reduce(B, s.W1, 11.0f);
    }
    if (s.greens()) {
        s.reduceFloored(R, s.W1, 1.0f);
        s.reduceFloored(G, s.W1, 5.0f);
        s.add(B, s.W1, 0.15f);
    }
    if (s.cyans()) {
        s.reduceFloored(R, s.W2, 20.0f);
        s.reduceFloored(G, s.W2, 3.0f);
        s.reduceFloored(B, s.W2, 2.0f);
    }
    if (s.blues()) {
        s.reduce(R, s.W1, 39.0f);
        s.reduce(G, s.W1, 6.0f);
        s.reduce(B, s.W1, 39.0f);
    }
    s.whitesAdd(R, 0.14f, true);
    s.whitesAdd(G, 0.2f, true);
    s.whitesAdd(B, 0.08f, true);
    // The W3 amounts, like the whites and blacks calls around them, stand outside the hue groups'
    // tests and run for each pixel.
    s.add(R, s.W3, 0.02f);
    s.reduce(G, s.W3, 7.0f);
    s.reduce(B, s.W3, 5.0f);
    s.blacksScale(R, 51.0f);
    s.blacksScale(G, 6.0f);
    s.blacksAdd(B, 0.04f);
    c = s.result01();
    return vec4(T(t, c.x, 0.6f), T(t, c.y, 0.8f), T(t, c.z, 1.0f), colour.w);
}

vec4 Model_W02(vec4 colour, vec2, const Table* t) {
    // The one lookup comes before the selective colour, whose result is returned directly.
    SelectiveColour s(T3(t, colour.rgb(), 0.0f) * 255.0f);
    if (s.reds()) {
        s.add(R, s.W1, 0.11f);
        s.reduce(B, s.W1, 8.0f);
    }
    if (s.greens()) {
        s.reduceFloored(R, s.W1, 11.0f);
        s.add(G, s.W1, 0.22f);
    }
    s.add(R, s.W3, 0.08f);
    s.reduce(B, s.W3, 8.0f);
    s.blacksScale(R, 17.0f);
    s.blacksAdd(G, 0.01f);
    s.blacksScale(B, 16.0f);
    return vec4(s.result01(), colour.w);
}

// W03's tinting mix (grey and X on 0..255; result 0..1).
static vec3 W03_ColorMix(float grey, vec3 K, float p, vec3 X) {
    // Keeps K's channel differences while taking the brightness from grey. For K = (127, 117,
    // 107), la is 20, lb is 10 and q is 11/21; a grey of 128 gives green 126, blue 116 and red
    // 136.
    float la = K.x - K.z, lb = K.y - K.z, q = (lb + 1.0f) / (la + 1.0f);
    float lG = floorf((256.0f * grey - 77.0f * la + 105.0f * lb + 128.0f) * 0.00390625f);
    float lB = lG - lb, lR;
    // The dark case drops blue and splits the grey between red and green in the ratio q. With the
    // K above, a grey of 5 gives red 8 and green 4.
    if (lG <= 0.0f || lB < 0.0f) {
        lB = 0.0f;
        lR = floorf(grey / (0.30078125f + 0.58984375f * q));
        lG = floorf(lR * q);
    } else {
        lR = floorf(la + lB);
        // The bright case pins red at 255 and solves for the others. With that K, a grey of 255
        // would need red 263; it gives (255, 255, 254) instead.
        if (lR > 255.0f) {
            lR = 255.0f;
            lB = floorf((grey - 77.0f - 150.0f * q) / (0.109375f - (q - 1.0f) * 0.58984375f));
            lG = floorf(256.0f * q - (q - 1.0f) * lB);
        }
    }
    // X is on 0..255 like the tint, so one scale factor serves the mix; p is the tint's share.
    return clamp(mix(X, vec3(lR, lG, lB), p) * 0.00392156862745098f, 0.0f, 1.0f);
}

vec4 Model_W03(vec4 colour, vec2, const Table* t) {
    vec3 K = vec3(69.0f, 51.0f, 34.0f) * 0.0039215686f;
    // Raises channels below K halfway up to it and leaves the others alone: black becomes half of
    // K, 34.5 levels in red.
    vec3 c = clamp((vmax(K, colour.rgb()) + colour.rgb()) * 0.5f, 0.0f, 1.0f);
    c = T3(t, c, 0.0f);
    // Blue takes a second curve after the shared one.
    c.z = T(t, c.z, 0.25f);
    c = c * 255.0f;
    // The weights add up to 256 but the scale is 1/255, so white rounds to 256 and the clamp
    // brings it to 255.
    float grey = clamp(floorf(dot(c, vec3(77.0f, 151.0f, 28.0f)) * 0.0039215686f + 0.5f), 0.0f, 255.0f);
    c = W03_ColorMix(grey, vec3(127.0f, 117.0f, 107.0f), 0.3f, c);
    vec3 root(sqrtf(c.x), sqrtf(c.y), sqrtf(c.z));
    // A soft light whose blend channels all exceed one half, so it can only brighten. Red 0.25 has
    // root 0.5 and becomes 0.25 + 0.898 * 0.25 = 0.474; the 30 percent mix below leaves 0.317. The
    // roots are valid because W03_ColorMix returns 0..1.
    vec3 S = clamp((2.0f * vec3(242.0f, 202.0f, 163.0f) * 0.0039215686f - 1.0f) * (root - c) + c, 0.0f, 1.0f);
    c = clamp(mix(c, S, 0.3f), 0.0f, 1.0f);
    return vec4(T(t, c.x, 0.5f), T(t, c.y, 0.75f), T(t, c.z, 1.0f), colour.w);
}

// The HSV helpers on the 0..255 scale.
vec3 HsvOf(vec3 c) { return GetHSV(c); }

float HueDelta(float hue, float delta, float x, float y, float z, float w) {
    return GetDelta(hue, delta, HueRange{x, y, z, w});
}

vec4 Model_JovT02(vec4 colour, vec2, const Table* t) {
    // Green and blue share the middle row; red has its own.
    SelectiveColour s(vec3(T(t, colour.x, 0.0f), T(t, colour.y, 0.5f), T(t, colour.z, 0.5f)) * 255.0f);
    if (s.reds()) {
        s.add(R, s.W1, 0.03f);
        s.reduce(B, s.W1, 3.0f);
    }
    if (s.yellows()) {
        s.add(G, s.W2, 0.08f);
        s.reduce(B, s.W2, 1.0f);
    }
    s.whitesAdd(B, 0.04f, true);
    s.add(R, s.W3, 0.04f);
    s.add(B, s.W3, 0.03f);
    s.blacksScale(R, 8.0f);
    s.blacksScale(G, 6.0f);
    s.blacksScale(B, 14.0f);
    vec3 X = s.result01() * 255.0f;
    vec3 hsv = HsvOf(X);
    // Each part is floored before the sum, and the ranges overlap from 15 to 45 degrees. Parts of
    // -1.5 and -2.5 give -2 - 3 = -5, where flooring their sum would give -4.
    float dh = floorf(HueDelta(hsv.x, -3.0f, 315.0f, 345.0f, 15.0f, 45.0f)) +
               floorf(HueDelta(hsv.x, -4.0f, 15.0f, 45.0f, 75.0f, 105.0f));
    if (dh != 0.0f) {
        // The added 360 keeps the hue positive across zero: hue 2 with dh -3 becomes 359.
        hsv.x = mod(hsv.x + dh + 360.0f, 360.0f);
        X = HSVToRGB(X, hsv);
    }
    vec3 c = clamp(X / 255.0f, 0.0f, 1.0f);
    c = AdjustVibrance(c, -0.15f);
    return vec4(T3(t, c, 1.0f), colour.w);
}

}  // namespace monovintage

namespace {

using namespace monovintage;

// Tolerances (each with its reason).
#define MONOVINTAGE_NOISE 3, 0.5, 0.005, 8, \
    "grain from a sine hash: the GPU's sine moves the hash across a wrap in a few pixels, a grain step of 3 levels " \
    "that the contrast and gamma rows widen"
#define MONOVINTAGE_HUE 3, 0.5, 0.005, 8, \
    "the hue is rounded up and its shift floored: a hue at a whole degree lands either side in a few pixels, as do " \
    "the floored selective-colour terms"

// The last field is true for BlackWhite, the one model here whose alpha is the constant 1.
// Model_Zorav2 and Model_Pravo13ModifiedDark take extra arguments that the models listed here do
// not.
const ModelRow kMonoVintageCurvesRows[] = {
    {"Filter1995", XFilter1995_BuildTableRows, XFILTER1995_TABLE_ROWS, XFILTER1995_WORK_BYTES, Model_Filter1995,
     VYR_TOL_ARITHMETIC_FLOORED, false},
    {"TolamColor", XTolamColor_BuildTableRows, XTOLAMCOLOR_TABLE_ROWS, 0, Model_TolamColor, VYR_TOL_ARITHMETIC_FLOORED,
     false},
    {"BlackWhite", XBlackWhite_BuildTableRows, XBLACKWHITE_TABLE_ROWS, 0, Model_BlackWhite, VYR_TOL_ARITHMETIC, true},
    {"BlackWhite2", XBlackWhite2_BuildTableRows, XBLACKWHITE2_TABLE_ROWS, 0, Model_BlackWhite2, MONOVINTAGE_NOISE, false},
    {"BlackWhiteA", XBlackWhiteA_BuildTableRows, XBLACKWHITEA_TABLE_ROWS, 0, Model_BlackWhiteA, VYR_TOL_ARITHMETIC,
     false},
    {"BlackWhiteB", nullptr, 0, 0, Model_BlackWhiteB, VYR_TOL_ARITHMETIC, false},
    {"BlackWhiteVantu", XBlackWhiteVantu_BuildTableRows, XBLACKWHITEVANTU_TABLE_ROWS, XBLACKWHITEVANTU_WORK_BYTES,
     Model_BlackWhiteVantu, VYR_TOL_ARITHMETIC, false},
    {"Vintage", XVintage_BuildTableRows, XVINTAGE_TABLE_ROWS, XVINTAGE_WORK_BYTES, Model_Vintage, VYR_TOL_PURE_LOOKUP,
     false},
    {"W01", XW01_BuildTableRows, XW01_TABLE_ROWS, XW01_WORK_BYTES, Model_W01, VYR_TOL_ARITHMETIC_FLOORED, false},
    {"W02", XW02_BuildTableRows, XW02_TABLE_ROWS, 0, Model_W02, VYR_TOL_ARITHMETIC_FLOORED, false},
    {"W03", XW03_BuildTableRows, XW03_TABLE_ROWS, XW03_WORK_BYTES, Model_W03, VYR_TOL_ARITHMETIC_FLOORED, false},
    {"JovT02", XJovT02_BuildTableRows, XJOVT02_TABLE_ROWS, XJOVT02_WORK_BYTES, Model_JovT02, MONOVINTAGE_HUE,
     false},
};

VYR_REGISTER_MODEL_ROWS(kMonoVintageCurvesRows);

}  // namespace
}  // namespace vyrtest
