// CPU models of the overlay filters (see overlay_models.h), written from the
// filters' formulas. Fleeting, whose pictures are compiled into the library, is also registered
// with the shared filter suites; the others need resource files and have their own suite
// (overlay_gl_test.cpp).
#include "filters/colour/overlay_models.h"

#include <math.h>

#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_models.h"
#include "filters/common/filters_case_table.h"
#include "filters/common/glsl_colour.h"
#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"

namespace vyrtest {
namespace overlay {

using glsl::clamp;
using glsl::mix;
using glsl::vec2;
using glsl::vec3;
using glsl::vec4;

// Nearest-pixel lookup with the edges held: coordinates are scaled, floored and clamped, so in a
// picture 4 wide x = 0.5 reads column 2 and x = 1.0 lands on 4 and is pulled back to 3. An empty
// picture gives zero in all four components, alpha included.
glsl::vec4 Sample(const Picture& p, float x, float y) {
    if (p.width < 1 || p.height < 1 || p.data.empty()) return vec4(0, 0, 0, 0);
    int col = (int)floorf(x * (float)p.width);
    int row = (int)floorf(y * (float)p.height);
    col = col < 0 ? 0 : (col >= p.width ? p.width - 1 : col);
    row = row < 0 ? 0 : (row >= p.height ? p.height - 1 : row);
    const uint8_t* s = p.at(col, row);
    auto f = [](uint8_t v) { return (float)v / 255.0f; };
    // One channel is spread over red, green and blue. The default case reads four bytes, so a
    // picture that has neither 1 nor 3 channels must have 4.
    switch (p.channels) {
        case 1: return vec4(f(s[0]), f(s[0]), f(s[0]), 1.0f);
        case 3: return vec4(f(s[0]), f(s[1]), f(s[2]), 1.0f);
        default: return vec4(f(s[0]), f(s[1]), f(s[2]), f(s[3]));
    }
}

// The table returned only points into rows and owns nothing: it must not outlive this object or a
// resize of rows. With no rows the pointer is null, though the count is still nRows.
glsl::Table Inputs::Rows() const {
    glsl::Table t;
    t.data = rows.empty() ? nullptr : rows.data();
    t.rows = nRows;
    return t;
}

// A 2x2 matrix stored by columns (a[0], a[1] multiply u) and a shift are applied first; the aspect
// correction then works on the moved point, so the two steps cannot be swapped.
glsl::vec2 NewPose(const _tag_XEffect_DefaultConstant& k, float u, float v) {
    const float* a = k.fAssistEffParam2;
    const float* b = k.fAssistEffParam3;
    float x = a[0] * u + a[2] * v + b[0];
    float y = a[1] * u + a[3] * v + b[1];
    // One axis is squeezed about the centre 0.5 and the other left alone. With fImgSize {200, 100}
    // kk is 0.5, so y = 0 becomes 0.25, y = 1 becomes 0.75 and 0.5 stays. With {100, 200} the same
    // happens to x. Equal sizes change nothing. Both sizes must be non-zero.
    float kk = k.fImgSize[1] / k.fImgSize[0];
    if (k.fImgSize[0] / k.fImgSize[1] > 1.0f)
        y = kk * y + (1.0f - kk) * 0.5f;
    else
        x = (1.0f / kk) * x + (1.0f - 1.0f / kk) * 0.5f;
    return vec2(x, y);
}

namespace {

// ---------------------------------------------------------------- shared colour functions

float OverlayF(float back, float mask) { return back <= 0.5f ? 2.0f * back * mask : 1.0f - 2.0f * (1.0f - mask) * (1.0f - back); }
// Same blend as OverlayF but with the arguments the other way round: here the base that picks the
// branch comes second. At a base of 0.5 both branches give the front value, so < here and <= there
// agree.
float OverlayPixel(float front, float back) {
    return back < 0.5f ? 2.0f * front * back : 1.0f - 2.0f * (1.0f - front) * (1.0f - back);
}
// The masked colour gets at most 30 percent of the result, even at full alpha: back 0.5, mask 1
// and alpha 1 give 0.3 + 0.35 = 0.65. Alpha 0 returns the base.
float AlphaBlend(float back, float mask, float alpha) {
    float m = clamp(mask * alpha + back * (1.0f - alpha), 0.0f, 1.0f);
    return clamp(0.3f * m + 0.7f * back, 0.0f, 1.0f);
}

// A mask of 0.5 leaves the colour alone, a darker one lowers it and a lighter one raises it. For c
// = 0.25, mask 1 and percent 0.7, t is 0.25, m is 0.5 and the result 0.425. The root needs a
// colour that is not negative.
vec3 VibranceSoftLight(vec3 c, vec3 mask, float percent) {
    vec3 t;
    for (int i = 0; i < 3; i++) t[i] = mask[i] <= 0.5f ? c[i] * (1.0f - c[i]) : sqrtf(c[i]) - c[i];
    vec3 m = clamp(c + (2.0f * mask - 1.0f) * t, 0.0f, 1.0f);
    return mix(c, m, percent);
}

using glsl::HueRange;
// Bounds in degrees. Red runs through 0, so its numbers do not ascend. Neighbours share bounds:
// red ends on the 15 and 45 where yellow begins, and cyan on the 195 and 225 where blue begins.
const HueRange kRed = {315, 345, 15, 45}, kYellow = {15, 45, 75, 105}, kCyan = {135, 165, 195, 225},
               kBlue = {195, 225, 255, 285};

// Riseinstagram's and RiseinstagramModified's HSVAdjust.
vec3 RiseHSVAdjust(vec3 colour) {
    vec3 c = colour * 255.0f;
    vec3 hsv = GetHSV(c);
    // Lifts towards white: 0 becomes 38.25 and 255 stays. All channels get the same gain and
    // offset, which keeps the hue, so the hsv.x taken before the lift still serves the next line.
    c = clamp(c * 0.85f + 0.15f * 255.0f, 0.0f, 255.0f);
    float dl = -(GetDelta(hsv.x, 0.02f, kRed) + GetDelta(hsv.x, 0.1f, kYellow) + GetDelta(hsv.x, -0.04f, kCyan));
    if (dl != 0.0f) {
        c = Lightness(c, dl);
        hsv = GetHSV(c);
    }
    // The hue here is the one read again after the lightness step. The -0.3 applies at every hue,
    // and the ranges add to it.
    float ds = -0.3f + GetDelta(hsv.x, 0.2f, kRed) + GetDelta(hsv.x, 0.28f, kYellow) + GetDelta(hsv.x, 0.4f, kCyan) +
               GetDelta(hsv.x, 0.2f, kBlue);
    if (ds != 0.0f) {
        c = Saturation255(c, ds);
        hsv = GetHSV(c);
    }
    // Each part is floored by itself, not the sum: parts of 7.5 and 6.5 would give 7 + 6 = 13,
    // which cancels the -13 and skips the turn, where a floored sum would leave 1.
    float dh = -13.0f + floorf(GetDelta(hsv.x, 15.0f, kRed)) + floorf(GetDelta(hsv.x, 13.0f, kYellow)) +
               floorf(GetDelta(hsv.x, 21.0f, kCyan)) + floorf(GetDelta(hsv.x, 10.0f, kBlue));
    if (dh != 0.0f) {
        // Adding 360 keeps the sum positive before the wrap: hue 5 turned by -13 gives 352.
        hsv.x = glsl::mod(hsv.x + dh + 360.0f, 360.0f);
        c = HSVToRGB(c, hsv);
    }
    return clamp(c / 255.0f, 0.0f, 1.0f);
}

// The three channels through one row of the tone table.
vec3 Row3(const glsl::Table& t, vec3 c, float y) {
    return vec3(glsl::sample(t, c.x, y), glsl::sample(t, c.y, y), glsl::sample(t, c.z, y));
}

}  // namespace

// ---------------------------------------------------------------- the filters

glsl::vec4 Model_ColdLomo(vec4 colour, vec2 uv, const Inputs& in) {
    const float* p = in.k.fEffectParam;
    // In a picture 257 rows high this scale takes a blend value of 0..1 to rows 0..255, leaving
    // row 256 for the curves read at 1.0 and at kCurve.
    const float kRow = 255.0f / 257.0f;
    vec3 m(Sample(in.t1, colour.x, 1.0f).x, Sample(in.t1, colour.y, 1.0f).y, Sample(in.t1, colour.z, 1.0f).z);
    vec3 x = mix(colour.rgb(), m, p[0]);
    // The blend itself is tabulated: the base picks the column, the current colour picks the row,
    // and red holds the result for whichever channel is looked up. k is the strength, and 0 would
    // return b.
    auto overlayEx = [&](vec3 b, vec3 base, float k) {
        vec3 o(Sample(in.t1, base.x, b.x * kRow).x, Sample(in.t1, base.y, b.y * kRow).x,
               Sample(in.t1, base.z, b.z * kRow).x);
        return o * k + (1.0f - k) * b;
    };
    // The two layers lie side by side in t0, the left half first. The second blend works on the
    // result of the first, so their order matters.
    vec3 y = overlayEx(x, Sample(in.t0, uv.x * 0.5f, uv.y).rgb(), 0.3f);
    y = overlayEx(y, Sample(in.t0, uv.x * 0.5f + 0.5f, uv.y).rgb(), 0.4f);
    const float kCurve = 256.0f / 257.0f;
    vec3 z(Sample(in.t1, y.x, kCurve).x, Sample(in.t1, y.y, kCurve).x, Sample(in.t1, y.z, kCurve).x);
    // The mix starts from x, the colour before both layers, so p[1] = 0 drops the layers and the
    // final curve together.
    return vec4(mix(x, z, p[1]), 1.0f);
}

glsl::vec4 Model_Fleeting(vec4 colour, vec2 uv, const Inputs& in) {
    vec3 bb = Sample(in.t0, clamp(uv.x, 0.0f, 1.0f), clamp(uv.y * 0.5f, 0.0f, 0.5f)).rgb();
    vec3 c = colour.rgb(), m;
    for (int i = 0; i < 3; i++) {
        // The upper half of t0 is the layer and the lower half a lookup: the layer's value picks
        // the column and the colour picks the row, offset by 0.5 to stay in the lower half.
        vec4 s = Sample(in.t0, clamp(bb[i], 0.0f, 1.0f), clamp(c[i] * 0.5f + 0.5f, 0.5f, 1.0f));
        m[i] = i == 0 ? s.x : (i == 1 ? s.y : s.z);
    }
    // The three heights are the middles of equal thirds, one band for each channel.
    return vec4(Sample(in.t1, m.x, 0.16666f).x, Sample(in.t1, m.y, 0.5f).y, Sample(in.t1, m.z, 0.83333f).z, 1.0f);
}

glsl::vec4 Model_Golden(vec4 colour, vec2 uv, const Inputs& in) {
    glsl::Table t = in.Rows();
    // Clamps what comes out of the table, whereas the T of Model_Lomography58 clamps what goes in.
    auto T = [&](float v, float row) { return clamp(glsl::sample(t, v, row), 0.0f, 1.0f); };
    // Blue skips this first lookup and enters at the shared row 2.5 / 7 unchanged.
    float r = T(colour.x, 0.0f), g = T(colour.y, 1.5f / 7.0f), b = colour.z;
    r = T(r, 2.5f / 7.0f);
    g = T(g, 2.5f / 7.0f);
    b = T(b, 2.5f / 7.0f);
    r = T(r, 3.5f / 7.0f);
    g = T(g, 4.5f / 7.0f);
    b = T(b, 5.5f / 7.0f);
    r = T(r, 1.0f);
    g = T(g, 1.0f);
    b = T(b, 1.0f);
    vec3 s = SaturationFull(vec3(r, g, b), -0.29f);
    vec4 m4 = Sample(in.t1, uv.x, uv.y);
    vec3 m = clamp(m4.rgb(), 0.0f, 1.0f);
    float ma = clamp(m4.w, 0.0f, 1.0f);
    // A mask of 0.5 is neutral in OverlayF, and zero alpha keeps s whatever the mask holds.
    for (int i = 0; i < 3; i++) s[i] = AlphaBlend(s[i], OverlayF(s[i], m[i]), ma);
    return vec4(s, colour.w);
}

glsl::vec4 Model_JapanBackLight(vec4 colour, vec2, const Inputs& in) {
    vec3 m(Sample(in.t0, colour.x, 0.0f).x, Sample(in.t0, colour.y, 0.0f).y, Sample(in.t0, colour.z, 0.0f).z);
    vec3 x = mix(colour.rgb(), m, in.k.fEffectParam[0]);
    // The position comes from the inputs, not from the texture coordinate, so the caller must set
    // fNewPoseX and fNewPoseY for each pixel before the call.
    vec3 o = Sample(in.t1, in.fNewPoseX, in.fNewPoseY).rgb();
    // Screen blend: a black layer leaves x as it is, and 0.5 over 0.5 gives 0.75.
    return vec4(1.0f - (1.0f - o) * (1.0f - x), 1.0f);
}

glsl::vec4 Model_Lomography58(vec4 colour, vec2 uv, const Inputs& in) {
    glsl::Table t = in.Rows();
    auto T = [&](float v, float row) { return glsl::sample(t, clamp(v, 0.0f, 1.0f), row); };
    vec3 c = colour.rgb();
    vec3 q = vec3(92.0f, 3.0f, 0.0f) / 255.0f;
    vec3 screen = clamp(1.0f - (1.0f - q) * (1.0f - c), 0.0f, 1.0f);
    // Averaging halves the screen's effect: a red of 0 is screened to 92 / 255 and ends at 46 /
    // 255. Blue, screened with 0, passes unchanged.
    vec3 tt = clamp((screen + c) * 0.5f, 0.0f, 1.0f);
    SelectiveColour cs(tt * 255.0f);
    if (cs.reds()) {
        cs.reduce(0, cs.W1, 13);
        cs.reduce(1, cs.W1, 4);
        cs.add(2, cs.W1, 0.19f);
    }
    if (cs.yellows()) {
        cs.add(0, cs.W2, 1);
        cs.add(2, cs.W2, 1);
        cs.reduce(1, cs.W2, 94);
    }
    if (cs.blues()) {
        cs.reduce(0, cs.W1, 2);
        cs.reduce(1, cs.W1, 300);
        cs.reduce(2, cs.W1, 100);
    }
    if (cs.whites()) {
        cs.whitesAdd(0, 0.42f, false);
        cs.whitesAdd(1, 0.02f, false);
        cs.whitesAdd(2, 0.58f, false);
    }
    // These three run for every colour, with no range test around them.
    cs.reduce(0, cs.W3, 87);
    cs.reduce(1, cs.W3, 2);
    cs.reduce(2, cs.W3, 2);
    if (cs.blacks()) {
        cs.blacksScale(0, 53);
        cs.blacksScale(1, 21);
        cs.blacksAdd(2, 1);
    }
    vec3 d = cs.result01();
    d = clamp((d + tt) * 0.5f, 0.0f, 1.0f);
    d = vec3(T(d.x, 0.0f), T(d.y, 0.2f), T(d.z, 0.4f));
    vec4 m4 = Sample(in.t1, uv.x, uv.y);
    vec3 m = clamp(m4.rgb(), 0.0f, 1.0f);
    float ma = clamp(m4.w, 0.0f, 1.0f);
    vec3 e;
    for (int i = 0; i < 3; i++) e[i] = m[i] <= 0.5f ? d[i] * (1.0f - d[i]) : sqrtf(d[i]) - d[i];
    // Nothing is clamped here; T limits its input in the last lookup.
    vec3 s = (2.0f * m - 1.0f) * e + d;
    d = ma * s + (1.0f - ma) * d;
    d = vec3(T(d.x, 0.6f), T(d.y, 0.8f), T(d.z, 1.0f));
    return vec4(d, colour.w);
}

glsl::vec4 Model_Riseinstagram(vec4 colour, vec2 uv, const Inputs& in) {
    glsl::Table t = in.Rows();
    vec3 c = colour.rgb();
    float lum = glsl::dot(c, vec3(0.2125f, 0.7154f, 0.0721f));
    vec3 M = mix(vec3(208.0f, 188.0f, 164.0f) / 255.0f, vec3(205.0f, 211.0f, 105.0f) / 255.0f, lum);
    c = VibranceSoftLight(c, M, 0.7f);
    c = vec3(glsl::sample(t, c.x, 0.0f), glsl::sample(t, c.y, 0.125f), glsl::sample(t, c.z, 0.25f));
    c = RiseHSVAdjust(c);
    c = Row3(t, c, 0.5f);
    vec3 k = Row3(t, c, 0.375f);
    // The masks are stacked in t1 in quarters of its height, and the first three are read: uv.y =
    // 0.5 reads 0.125, then 0.375 and 0.625.
    float a = Sample(in.t1, uv.x, uv.y * 0.25f).x;
    k = mix(c, c * k, a);
    // Together with the mask this gives a strength of 0.9 * a; the second mask below acts at its
    // full a.
    c = mix(c, k, 0.9f);
    // The curve has to be read again because c has changed since the first multiply.
    k = Row3(t, c, 0.375f);
    a = Sample(in.t1, uv.x, uv.y * 0.25f + 0.25f).x;
    c = mix(c, c * k, a);
    a = Sample(in.t1, uv.x, uv.y * 0.25f + 0.5f).x;
    vec3 K = vec3(105.0f, 73.0f, 153.0f) / 255.0f;
    vec3 o(OverlayPixel(K.x, c.x), OverlayPixel(K.y, c.y), OverlayPixel(K.z, c.z));
    c = mix(c, o, a);
    c = Row3(t, c, 0.625f);
    c = SaturationLinear(c, -0.09f);
    return vec4(c, colour.w);
}

glsl::vec4 Model_RiseinstagramModified(vec4 colour, vec2 uv, const Inputs& in) {
    glsl::Table t = in.Rows();
    vec3 c = colour.rgb();
    float gray = 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
    // The tint is read from the table by grey, not mixed from two constants as in
    // Model_Riseinstagram. The rows therefore mean different things in the two filters, and their
    // tables are not interchangeable.
    vec3 M(glsl::sample(t, gray, 0.0f), glsl::sample(t, gray, 0.125f), glsl::sample(t, gray, 0.25f));
    c = VibranceSoftLight(c, M, 0.7f);
    c = vec3(glsl::sample(t, c.x, 0.375f), glsl::sample(t, c.y, 0.5f), glsl::sample(t, c.z, 0.625f));
    c = RiseHSVAdjust(c);
    vec3 k = Row3(t, c, 0.75f);
    float a = Sample(in.t1, uv.x, uv.y).x;
    k = clamp(c * (1.0f - a) + a * (c * k), 0.0f, 1.0f);
    c = clamp(0.1f * c + 0.9f * k, 0.0f, 1.0f);
    // c is at most 1 here, so the last lookup gets no input above about 0.976.
    c = c * 0.9764705882352941f;
    c = Row3(t, c, 0.875f);
    return vec4(c, colour.w);
}

// ---------------------------------------------------------------- Fleeting's pictures

namespace {
// The compiled-in picture of a Fleeting table, decoded from the bytes its descriptor names.
Picture FleetingImage(int index) {
    CXFleetingRender render;
    const _tag_XProgramTableTable& t = render.GetDesc()->sTable[index];
    __tag_XBITMAP* bmp = nullptr;
    Picture p;
    // A failed decode returns an empty picture, which Sample then reads as zeros.
    if (XPngDecoder_DecByteBuffer(t.pImage, t.lImageBytes, &bmp, 0) != 0 || bmp == nullptr) return p;
    const int channels = bmp->format == XBMP_FMT_RGBA32 ? 4 : (bmp->format == XBMP_FMT_GRAY8 ? 1 : 3);
    p = Picture(bmp->width, bmp->height, channels);
    // Copied row by row because the bitmap's pitch may be larger than width * channels.
    for (int y = 0; y < bmp->height; y++)
        std::copy(bmp->plane[0] + (size_t)y * bmp->pitch[0], bmp->plane[0] + (size_t)y * bmp->pitch[0] + (size_t)bmp->width * channels,
                  p.at(0, y));
    XBmpFree(bmp);
    return p;
}
}  // namespace

// Decoded on the first call and kept until the program ends, so the reference stays valid.
const Picture& FleetingImage1() {
    static const Picture s = FleetingImage(0);
    return s;
}
const Picture& FleetingImage2() {
    static const Picture s = FleetingImage(1);
    return s;
}

namespace {
// The shared suites' form of the model: Fleeting reads only its two pictures.
glsl::vec4 SharedModel_Fleeting(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table*) {
    // Built once, so later pixels cost no decoding. The constants and rows stay unset, as
    // Model_Fleeting reads neither.
    static const Inputs s_in = [] {
        Inputs in;
        in.t0 = FleetingImage1();
        in.t1 = FleetingImage2();
        return in;
    }();
    return Model_Fleeting(colour, uv, s_in);
}

// The null builder and the zero sizes say that there is no curve table to build, which is why the
// model ignores its table argument.
const ModelRow kOverlayRows[] = {
    {"Fleeting", nullptr, 0, 0, SharedModel_Fleeting, 1, 0.05, 0.0, 0,
     "chained lookups of smooth pictures: a value at half a level rounds either way",
     true},
};
VYR_REGISTER_MODEL_ROWS(kOverlayRows);
}  // namespace

}  // namespace overlay
}  // namespace vyrtest
