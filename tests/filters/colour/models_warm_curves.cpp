// CPU models and case rows of the curve-table filters NewWarmColor, NewWarmColorModified,
// NewWarmColorModified2, SmallFresh, Suny and T01Modified, written from their formulas (not
// from the shader texts). Their tables are tested bit for bit in warm_curves_tables_test.cpp.
#include <math.h>

#include "filters/colour/warm_curves_models.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_models.h"
#include "filters/common/filters_case_table.h"
#include "filters/common/glsl_colour.h"

using namespace glsl;

namespace vyrtest {

namespace {

enum { R = 0, G = 1, B = 2 };

float Row(const Table& t, float c, float y) { return clamp(sample(t, c, y), 0.0f, 1.0f); }
vec3 Rows(const Table& t, vec3 c, float yr, float yg, float yb) {
    return vec3(Row(t, c.x, yr), Row(t, c.y, yg), Row(t, c.z, yb));
}

}  // namespace

// ---------------------------------------------------------------- the NewWarmColor filters

vec4 Model_NewWarmColor(vec4 colour, vec2, const Table* t) {
    vec3 c = Rows(t[0], colour.rgb(), 0.0f, 0.0f, 0.0f);
    c = Rows(t[0], c, 1.5f / 4.0f, 2.5f / 4.0f, 1.0f);
    return vec4(c, colour.w);
}

vec4 Model_NewWarmColorModified(vec4 colour, vec2, const Table* t) {
    vec3 c = Rows(t[0], colour.rgb(), 0.0f, 0.0f, 0.0f);
    c = Rows(t[0], c, 0.33f, 0.66f, 1.0f);
    return vec4(SaturationLinear(c, -0.4f), colour.w);
}

vec4 Model_NewWarmColorModified2(vec4 colour, vec2, const Table* t) {
    vec3 c = Rows(t[0], colour.rgb(), 0.0f, 0.25f, 0.5f);
    c = SaturationFull(c, 0.2f);
    c = Rows(t[0], c, 0.75f, 0.75f, 0.75f);
    return vec4(c, colour.w);
}

// ---------------------------------------------------------------- SmallFresh

float SmallFresh_CpuNoise(vec2 p) {
    const float n = fract(43758.5453f * sinf(12.9898f * p.x + 78.233f * p.y));
    return (n - 0.5f) * 0.07843137f;
}

// The hue turn of 8 degrees in integer-like HSV on the 0..255 scale.
vec3 SmallFresh_HueAdjust(vec3 V) {
    const float mx = max3(V), mn = min3(V);
    const float value = mx;
    float S = 0.0f;
    if (mx != 0.0f) S = clamp(floorf((mx - mn) * 256.0f / mx), 0.0f, 255.0f);
    float hue = 0.0f;
    if (mx != mn) {
        const float f = S != 0.0f ? 1.0f / (mx - mn) : 1.0f;
        float h;
        if (V.x == mx) h = (V.y - V.z) * f;
        else if (V.y == mx) h = 2.0f + (V.z - V.x) * f;
        else h = 4.0f + (V.x - V.y) * f;
        hue = floorf(60.0f * h);
        if (hue < 0.0f) hue += 360.0f;
    }
    hue = fmodf(hue + 8.0f, 360.0f);
    const float kk = floorf(hue / 60.0f), ff = floorf(hue - 60.0f * kk);
    const float p = floorf(clamp(value * (255.0f - S) / 256.0f, 0.0f, 255.0f));
    const float tt = floorf(clamp(value * (255.0f - S * (1.0f - ff / 60.0f)) / 256.0f, 0.0f, 255.0f));
    const float q = floorf(clamp(value * (255.0f - S * ff / 60.0f) / 256.0f, 0.0f, 255.0f));
    switch ((int)kk) {
        case 0: return vec3(value, tt, p);
        case 1: return vec3(q, value, p);
        case 2: return vec3(p, value, tt);
        case 3: return vec3(p, q, value);
        case 4: return vec3(tt, p, value);
        default: return vec3(value, p, q);
    }
}

vec4 Model_SmallFresh(vec4 colour, vec2 uv, const Table* t) {
    vec3 c = colour.rgb() + SmallFresh_CpuNoise(uv);
    // Soft light, red in the square form, green and blue in the root form (root of 0 below 0).
    const vec3 k1 = vec3(38.0f, 224.0f, 248.0f) * 0.0039215686f;
    vec3 s;
    s.x = clamp((2.0f * k1.x - 1.0f) * c.x * (1.0f - c.x) + c.x, 0.0f, 1.0f);
    for (int i = 1; i < 3; i++) {
        const float v = c[i];
        s[i] = clamp((2.0f * k1[i] - 1.0f) * (sqrtf(fmaxf(v, 0.0f)) - v) + v, 0.0f, 1.0f);
    }
    c = clamp(c * 0.77f + s * 0.23f, 0.0f, 1.0f);
    const vec3 k2 = vec3(170.0f, 206.0f, 222.0f) * 0.0039215686f;
    s = clamp(1.0f - 2.0f * (1.0f - c) * (1.0f - k2), 0.0f, 1.0f);
    c = clamp(c * 0.7f + s * 0.3f, 0.0f, 1.0f);
    vec3 V = clamp(c * 255.0f, 0.0f, 255.0f);
    V = SmallFresh_HueAdjust(V);
    V = clamp(V + (255.0f - V) * 0.09f, 0.0f, 255.0f);
    c = clamp(V * 0.00390625f, 0.0f, 1.0f);
    return vec4(Rows(t[0], c, 0.0f, 0.5f, 1.0f), colour.w);
}

// ---------------------------------------------------------------- Suny

vec4 Model_Suny(vec4 colour, vec2, const Table* t) {
    vec3 c = colour.rgb();
    c = vec3(sample(t[0], c.x, 0.0f), sample(t[0], c.y, 0.0014f), sample(t[0], c.z, 0.0027f));
    const float grey = 0.09902f * c.x + 0.194396f * c.y + 0.037753f * c.z;
    c = vec3(sample(t[0], c.x, grey + 0.003896f), sample(t[0], c.y, grey + 0.335065f),
             sample(t[0], c.z, grey + 0.667532f));
    return vec4(c, colour.w);
}

// ---------------------------------------------------------------- T01Modified

vec4 Model_T01Modified(vec4 colour, vec2, const Table* t) {
    vec3 c = vec3(sample(t[0], colour.x, 0.0f), sample(t[0], colour.y, 0.0f), sample(t[0], colour.z, 0.0f));
    // A soft light of the colour with its lightness (saturation -1), mixed in at one half.
    const float L = (min3(c) + max3(c)) * 0.5f;
    const vec3 s = clamp(c + (c - L) * -1.0f, 0.0f, 1.0f);
    vec3 m;
    for (int i = 0; i < 3; i++) {
        const float v = c[i];
        const float tt = s[i] <= 0.5f ? v * (1.0f - v) : sqrtf(v) - v;
        m[i] = clamp(v + (2.0f * s[i] - 1.0f) * tt, 0.0f, 1.0f);
    }
    c = mix(c, m, 0.5f);
    c = vec3(sample(t[0], c.x, 0.1666666667f), sample(t[0], c.y, 0.3333333334f), sample(t[0], c.z, 0.5f));
    SelectiveColour sc(c * 255.0f);
    if (sc.greens()) sc.reduceFloored(B, sc.W1, 8.0f);
    sc.whitesLift(B, 15.0f);
    sc.reduce(R, sc.W3, 4.0f);
    sc.add(B, sc.W3, 0.02f);
    sc.blacksScale(R, 29.0f);
    sc.blacksScale(G, 17.0f);
    sc.blacksScale(B, 8.0f);
    c = sc.result01();
    c = vec3(sample(t[0], c.x, 0.6666666667f), sample(t[0], c.y, 0.8333333334f), sample(t[0], c.z, 1.0f));
    return vec4(c, colour.w);
}

// ---------------------------------------------------------------- case rows

namespace {

#define PURE_LOOKUP VYR_TOL_PURE_LOOKUP
#define ARITHMETIC VYR_TOL_ARITHMETIC
#define ARITHMETIC_FLOORED VYR_TOL_ARITHMETIC_FLOORED
// SmallFresh adds a noise of up to +-0.039 per pixel, fract(43758.5 * sin(...)) of the texture
// coordinate: the CPU reproduces it except where it sits at a wrap of fract (a few pixels in ten
// thousand jump across the range, and a dark green or blue after the jump lands on the steep
// start of the level row, up to some 45 levels away); its hue is floored to whole degrees and
// its HSV corners are floored, so a value at a whole number moves by one level in a few more.
#define SMALLFRESH_NOISE_HUE 3, 0.5, 0.004, 64, \
    "float arithmetic; the per-pixel noise jumps at a wrap of fract and the floored hue and corners flip by one in a few pixels"
// Suny picks its grey-indexed row by floor(771 * y): a grey near a row boundary takes the
// neighbouring grey level's row, one level of the layer colour away.
#define SUNY_ROWS 3, 0.5, 0.0, 0, \
    "pure lookups but the grey row is chosen by a float product: near a row boundary the neighbouring grey level"

const ModelRow kWarmCurvesRows[] = {
    {"NewWarmColor", XNewWarmColor_BuildTableRows, XNEWWARMCOLOR_TABLE_ROWS, 0, Model_NewWarmColor, PURE_LOOKUP,
     false},
    {"NewWarmColorModified", XNewWarmColor_BuildTableRows, XNEWWARMCOLOR_TABLE_ROWS, 0, Model_NewWarmColorModified,
     ARITHMETIC, false},
    {"NewWarmColorModified2", XNewWarmColorModified2_BuildTableRows, XNEWWARMCOLORMODIFIED2_TABLE_ROWS,
     XNEWWARMCOLORMODIFIED2_WORK_BYTES, Model_NewWarmColorModified2, ARITHMETIC, false},
    {"SmallFresh", XSmallFresh_BuildTableRows, XSMALLFRESH_TABLE_ROWS, XSMALLFRESH_WORK_BYTES, Model_SmallFresh,
     SMALLFRESH_NOISE_HUE, false},
    {"Suny", XSuny_BuildTableRows, XSUNY_TABLE_ROWS, 0, Model_Suny, SUNY_ROWS, false},
    {"T01Modified", XT01Modified_BuildTableRows, XT01MODIFIED_TABLE_ROWS, XT01MODIFIED_WORK_BYTES, Model_T01Modified,
     ARITHMETIC_FLOORED, false},
};

#undef PURE_LOOKUP
#undef ARITHMETIC
#undef ARITHMETIC_FLOORED
#undef SMALLFRESH_NOISE_HUE
#undef SUNY_ROWS

}  // namespace

VYR_REGISTER_MODEL_ROWS(kWarmCurvesRows);

}  // namespace vyrtest
