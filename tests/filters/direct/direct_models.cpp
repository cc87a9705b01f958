// CPU models of ChalkBoard, Colour, Izakaya and Lomomagic, and their case rows.
#include "filters/direct/direct_models.h"

#include <math.h>
#include <string.h>

#include "filters/common/filter_models.h"
#include "filters/direct/xdirectfilters.h"

using glsl::clamp;
using glsl::vec2;
using glsl::vec3;
using glsl::vec4;

namespace vyrdirect {

namespace {

// x is the value looked up, y picks the row: the centre of row r in a table of n rows is (r + 0.5)
// / n.
float T(const glsl::Table& t, float x, float y) { return glsl::sample(t, x, y); }

// Sorts the channels into mx, md and mn, then adds weighted steps to the smallest: (0.8, 0.4, 0.2)
// gives 0.4 * 0.4 + 0.2 * 0.6 + 0.2 = 0.48. Equal channels have no steps, so a neutral colour
// keeps its value.
float ChalkGrey(float red, float green, float blue) {
    float mx, md, mn, wMax, wMid;
    if (red > green) {
        mx = red;
        md = green;
    } else {
        mx = green;
        md = red;
    }
    wMax = 0.4f;
    if (mx > blue) {
        if (md > blue) {
            mn = blue;
            wMid = 0.6f;
        } else {
            wMid = 0.8f;
            // mn must take the old md before blue replaces it.
            mn = md;
            md = blue;
        }
    } else {
        // Compares red with mx while mx is still the larger of red and green; the lines below then
        // shift each value down one place, and their order matters. When red equals green, md - mn
        // becomes 0 and the weight chosen here has no effect.
        wMid = red == mx ? 0.8f : 0.6f;
        mn = md;
        md = mx;
        mx = blue;
        wMax = 0.2f;
    }
    return clamp((mx - md) * wMax + (md - mn) * wMid + mn, 0.0f, 1.0f);
}

}  // namespace

// The source alpha is dropped and 1 written, which is what bAlphaOne records in this filter's case
// row.
vec4 Model_ChalkBoard(vec4 colour, vec2, const glsl::Table* t) {
    float grey = ChalkGrey(colour.x, colour.y, colour.z);
    float v = clamp(T(t[0], grey, 0.0f), 0.0f, 1.0f);
    return vec4(v, v, v, 1.0f);
}

// Works on whole levels 0..255 until the last lookup, which needs 0..1 again; the source alpha
// passes through.
vec4 Model_Colour(vec4 colour, vec2, const glsl::Table* t) {
    vec3 c = clamp(glsl::floor(colour.rgb() * 255.0f), 0.0f, 255.0f);
    // Hard light with (242, 114, 0) at 0.05: multiply form, red screened.
    const vec3 mask(242.0f, 114.0f, 0.0f);
    vec3 f = clamp(mask * c / 128.0f, 0.0f, 255.0f);
    // Replaces the red that the multiply line has just written, so it must come second. Red 0
    // gives 255 - 13 * 255 / 128, about 229, where multiplying would give 0.
    f.x = clamp(255.0f - (255.0f - mask.x) * (255.0f - c.x) / 128.0f, 0.0f, 255.0f);
    c = clamp(f * 0.05f + c * (1.0f - 0.05f), 0.0f, 255.0f);
    // Lighten with (16, 0, 173) at 40 percent.
    vec3 light(fmaxf(c.x, 16.0f), fmaxf(c.y, 0.0f), fmaxf(c.z, 173.0f));
    // A channel already above its light value stays as it is; blue 100 becomes 173 * 0.4 + 100 *
    // 0.6 = 129.2.
    c = clamp(light * 0.4f + c * 0.6f, 0.0f, 255.0f);
    // Selective colour, reds only, not clamped.
    vyrtest::SelectiveColour sc(c);
    if (sc.reds()) {
        sc.add(0, sc.W1, 0.76f);
        sc.add(1, sc.W1, 0.09f);
        sc.add(2, sc.W1, 0.19f);
    }
    c = sc.c + sc.delta;
    c = Saturation255(c, 0.27f);
    // The sum above may leave 0..255, so the clamp here is what bounds the lookup coordinates.
    c = clamp(c * 0.0039215686f, 0.0f, 1.0f);
    return vec4(T(t[0], c.x, 0.0f), T(t[0], c.y, 0.0f), T(t[0], c.z, 0.0f), colour.w);
}

// The order of the steps is part of the result: rows 0 and 1 for all channels, desaturation, then
// a separate row for each channel. The desaturation mixes channels, so the lookups around it
// cannot be merged into one.
vec4 Model_Izakaya(vec4 colour, vec2, const glsl::Table* t) {
    const glsl::Table& tb = t[0];
    vec3 c = colour.rgb();
    c = vec3(T(tb, c.x, 0.0f), T(tb, c.y, 0.0f), T(tb, c.z, 0.0f));
    c = vec3(T(tb, c.x, 1.5f / 5.0f), T(tb, c.y, 1.5f / 5.0f), T(tb, c.z, 1.5f / 5.0f));
    c = Saturation01(c, -0.18f);
    // Red, green and blue read rows 2, 3 and 4 of five, each at its centre.
    c = vec3(T(tb, c.x, 2.5f / 5.0f), T(tb, c.y, 3.5f / 5.0f), T(tb, c.z, 4.5f / 5.0f));
    c = clamp(c * 255.0f, 0.0f, 255.0f);
    vyrtest::SelectiveColour sc(c);
    // The range tests are independent, not a chain: a colour that passes several collects the
    // terms of each in sc.delta.
    if (sc.reds()) {
        sc.add(0, sc.W1, 0.22f);
        sc.reduce(1, sc.W1, 12.0f);
        sc.reduce(2, sc.W1, 14.0f);
    }
    if (sc.yellows()) {
        sc.add(0, sc.W2, 0.63f);
        sc.reduce(1, sc.W2, 13.0f);
        sc.reduce(2, sc.W2, 17.0f);
    }
    if (sc.greens()) {
        sc.reduceFloored(0, sc.W1, 75.0f);
        sc.add(1, sc.W1, 0.27f);
        sc.reduceFloored(2, sc.W1, 88.0f);
    }
    // These three terms stand outside any range test and are added for every colour.
    sc.add(0, sc.W3, 0.69f);
    sc.add(1, sc.W3, 0.65f);
    sc.add(2, sc.W3, 0.41f);
    if (sc.blacks()) {
        sc.blacksAdd(0, 0.23f);
        sc.blacksAdd(1, 0.05f);
        sc.blacksScale(2, 29.0f);
    }
    c = sc.c + sc.delta;
    vec3 f = c * 0.0039215686f;
    vec3 s;
    // Soft light at 12 percent over 88 percent of the colour. Red's mask value is above 0.5 and
    // takes the square-root form; green and blue are below it and take f - f * f. Green 127.5
    // gives about 116.75 blended, then 126.2 after the mix.
    s.x = clamp(((2.0f * 0.87058824300765991f - 1.0f) * (sqrtf(f.x) - f.x) + f.x) * 255.0f * 0.12f + c.x * 0.88f, 0.0f,
                255.0f);
    s.y = clamp(((2.0f * 0.41568627953529358f - 1.0f) * (f.y - f.y * f.y) + f.y) * 255.0f * 0.12f + c.y * 0.88f, 0.0f,
                255.0f);
    s.z = clamp(((2.0f * 0.050980392843484879f - 1.0f) * (f.z - f.z * f.z) + f.z) * 255.0f * 0.12f + c.z * 0.88f, 0.0f,
                255.0f);
    return vec4(clamp(s * 0.0039215686f, 0.0f, 1.0f), colour.w);
}

// y of 0, 0.5 and 1 selects the first, middle and last row for red, green and blue.
vec4 Model_Lomomagic(vec4 colour, vec2, const glsl::Table* t) {
    const glsl::Table& tb = t[0];
    float R = T(tb, colour.x, 0.0f), G = T(tb, colour.y, 0.5f), B = T(tb, colour.z, 1.0f);
    float R2 = clamp(0.92f * R - 0.06f * G + 0.12f * B, 0.0f, 1.0f);
    // Uses the already clamped R2, not R, so the two lines cannot be swapped. For black the sum is
    // -0.1, and the clamp brings it back to 0.
    float G2 = clamp(0.1f * R2 + 0.94f * G + 0.14f * B - 0.1f, 0.0f, 1.0f);
    return vec4(R2, G2, B, colour.w);
}

// Built on the first call and kept until the program ends, so references and pointers to its rows
// stay valid. Each VYR_TOL_ macro has to supply the five tolerance fields between pfnModel and
// bAlphaOne.
const std::vector<DirectCase>& DirectCases() {
    // Tolerances: float arithmetic between lookups may land a value near an entry boundary on
    // the neighbouring entry on the GPU (max 3, mean 0.5); Izakaya's floored selective-colour
    // terms at whole numbers also flip a level in a few isolated pixels before steep rows.
    static const std::vector<DirectCase> s_cases = {
        {"ChalkBoard", 0x10000067, XChalkBoard_BuildTableRows, XCHALKBOARD_TABLE_ROWS, 0, Model_ChalkBoard,
         VYR_TOL_ARITHMETIC, true},
        {"Colour", 0x10000153, XColour_BuildTableRows, XCOLOUR_TABLE_ROWS, 0, Model_Colour, VYR_TOL_ARITHMETIC, false},
        {"Izakaya", 0x10000085, XIzakaya_BuildTableRows, XIZAKAYA_TABLE_ROWS, XIZAKAYA_WORK_BYTES, Model_Izakaya,
         VYR_TOL_ARITHMETIC_FLOORED, false},
        {"Lomomagic", 0x10000001, XLomomagic_BuildTableRows, XLOMOMAGIC_TABLE_ROWS, XLOMOMAGIC_WORK_BYTES,
         Model_Lomomagic, VYR_TOL_LOOKUPS_FIRST, false},
    };
    return s_cases;
}

// Exact, case-sensitive match; nullptr when no case has the name. szName itself must not be null.
const DirectCase* FindDirectCase(const char* szName) {
    for (const DirectCase& c : DirectCases())
        if (strcmp(c.szName, szName) == 0) return &c;
    return nullptr;
}

// Runs the recipe into lRows rows of 256 bytes. A recipe without work memory is handed nullptr,
// and one that reports failure yields an empty vector.
std::vector<uint8_t> CaseRows(const DirectCase& c) {
    std::vector<uint8_t> rows((size_t)c.lRows * 256, 0);
    std::vector<uint8_t> work((size_t)(c.lWorkBytes > 0 ? c.lWorkBytes : 1), 0);
    if (c.pfnRows(rows.data(), c.lWorkBytes > 0 ? work.data() : nullptr) != 0) return {};
    return rows;
}

glrig::Image DirectModelImage(const DirectCase& c, const glrig::Image& src, Where where) {
    // tables only points into rows, so rows has to live until the last pixel is done.
    std::vector<uint8_t> rows = CaseRows(c);
    glsl::Table tables[1];
    tables[0].data = rows.empty() ? nullptr : rows.data();
    tables[0].rows = (int)c.lRows;
    glrig::Image img(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) {
            const uint8_t* s = src.at(x, y);
            // The picture sampler of the fragment texts is declared without precision (lowp).
            vec4 colour(glsl::from8_lowp(s[0]), glsl::from8_lowp(s[1]), glsl::from8_lowp(s[2]), glsl::from8_lowp(s[3]));
            // Pixel centres: in a picture 4 wide, x = 0 gives 0.125.
            vec2 uv((x + 0.5f) / src.width, (y + 0.5f) / src.height);
            vec4 ret = c.pfnModel(colour, uv, tables);
            uint8_t* d = img.at(x, y);
            d[0] = glsl::to8(ret.x);
            d[1] = glsl::to8(ret.y);
            d[2] = glsl::to8(ret.z);
            d[3] = where == Where::Output ? 255 : glsl::to8(ret.w);
        }
    return img;
}

}  // namespace vyrdirect
