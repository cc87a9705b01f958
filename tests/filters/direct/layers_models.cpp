// CPU models of the six filters, from their formulas.
#include "filters/direct/layers_models.h"

#include <math.h>

#include "tools/common/xpngwriter.h"

using glsl::clamp;
using glsl::vec2;
using glsl::vec3;
using glsl::vec4;

namespace vyrde {

// Fills a deterministic test picture: a linear ramp plus a sine ripple, seeded by pattern and
// channel, so equal arguments give equal bytes. With pattern 0, pixel (0,0) has channel 0 at 20
// and channel 1 at 71 + 127 + 2.5, stored as 200.
Picture Smooth(int w, int h, int channels, int pattern) {
    Picture p;
    p.w = w;
    p.h = h;
    p.channels = channels;
    p.rgba.assign((size_t)w * h * 4, 255);
    // A width or height of 1 would divide by zero, so that axis gets a step of 0 and stays flat.
    const float fx = w > 1 ? 1.0f / (float)(w - 1) : 0.0f, fy = h > 1 ? 1.0f / (float)(h - 1) : 0.0f;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t v[4];
            for (int k = 0; k < 4; k++) {
                const int s = pattern * 7 + k * 3;
                const float base = (float)(20 + (s * 37) % 60);
                const float ax = (float)(60 + (s * 53) % 120), ay = (float)(40 + (s * 29) % 90);
                // Odd channels ramp the opposite way vertically, so channels can't be swapped
                // unnoticed. The sum can pass 255, hence the clamp before the cast.
                const float t = base + ax * x * fx + (k % 2 ? ay * (1.0f - y * fy) : ay * y * fy) +
                                18.0f * sinf(3.1f * x * fx + 2.3f * y * fy + (float)s);
                v[k] = (uint8_t)clamp(floorf(t), 0.0f, 255.0f);
            }
            uint8_t* d = p.at(x, y);
            if (channels == 1) {
                d[0] = d[1] = d[2] = v[0];
                d[3] = 255;
            } else {
                d[0] = v[0];
                d[1] = v[1];
                d[2] = v[2];
                d[3] = channels == 4 ? v[3] : 255;
            }
        }
    return p;
}

// Storage is four bytes per pixel whatever the channel count; just the first p.channels of them
// are written, so channels must be 1, 3 or 4 to match the colour type.
bool WritePng(const std::string& path, const Picture& p) {
    XPngWriteImage img;
    img.width = p.w;
    img.height = p.h;
    img.bitDepth = 8;
    img.colorType = p.channels == 1 ? XPNGW_GREY : (p.channels == 3 ? XPNGW_RGB : XPNGW_RGBA);
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++)
            for (int k = 0; k < p.channels; k++) img.samples.push_back(p.at(x, y)[k]);
    return XPngWriter_ToFile(path.c_str(), img);
}

// Nearest-texel lookup with clamp to edge: on a 256-wide picture s = 0.5 reads column 128, and s =
// 1.0 lands on 256 and is pulled back to 255. A null or empty picture reads as opaque black.
vec4 Sample(const Picture* p, float s, float t) {
    if (p == nullptr || p->w < 1 || p->h < 1) return vec4(0.0f, 0.0f, 0.0f, 1.0f);
    int x = (int)floorf(s * (float)p->w), y = (int)floorf(t * (float)p->h);
    x = x < 0 ? 0 : (x >= p->w ? p->w - 1 : x);
    y = y < 0 ? 0 : (y >= p->h ? p->h - 1 : y);
    const uint8_t* d = p->at(x, y);
    return vec4(glsl::from8(d[0]), glsl::from8(d[1]), glsl::from8(d[2]), glsl::from8(d[3]));
}

vec4 Model_Zorav(vec4 colour, vec2 uv, const ZoravImages& im) {
    vec3 c = colour.rgb();
    const vec4 bb = Sample(im.img[0], uv.x, uv.y);
    // The first image's channel picks the column and the colour's own channel picks the row, so
    // the three lookups are independent.
    c.x = Sample(im.img[1], bb.x, c.x).x;
    c.y = Sample(im.img[1], bb.y, c.y).y;
    c.z = Sample(im.img[1], bb.z, c.z).z;
    // The rows are the centres of thirds: in a three-row image they hit rows 0, 1 and 2, one curve
    // per channel.
    return vec4(Sample(im.img[2], c.x, 0.16666f).x, Sample(im.img[2], c.y, 0.5f).y, Sample(im.img[2], c.z, 0.83333f).z,
                1.0f);
}

// Requires e0 != e1. Halfway between the edges gives 0.5, a quarter of the way gives 0.156.
static float SmoothStep(float e0, float e1, float x) {
    const float t = clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

vec4 Model_EarlyBird(vec4 colour, vec2 uv, const EarlyBirdImages& im) {
    const Picture* const* t = im.img;
    vec3 c = colour.rgb();
    c = vec3(Sample(t[0], c.x, 0.5f).x, Sample(t[0], c.y, 0.5f).y, Sample(t[0], c.z, 0.5f).z);
    const float g = 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
    const vec3 o = Sample(t[1], g, 0.5f).rgb();
    const vec3 x = glsl::mix(c, o, 0.5f);
    // The coefficients of each row sum to about 1, so greys barely move while colours spread
    // apart. Results may leave 0..1; the clamping in Sample absorbs that when they become
    // coordinates.
    c = vec3(1.2103f * x.x - 0.1761f * x.y - 0.0342f * x.z, -0.0897f * x.x + 1.1239f * x.y - 0.0342f * x.z,
             -0.091f * x.x - 0.1774f * x.y + 1.2658f * x.z);
    const float qx = 2.0f * uv.x - 1.0f, qy = 2.0f * uv.y - 1.0f;
    // Squared distance from the centre: 0 in the middle, 1 at the middle of an edge, 2 in a
    // corner. Values above 1 read the last column of t[2].
    const float d = qx * qx + qy * qy;
    // Saved before the next line overwrites c, because both later lookups use this earlier blue as
    // their row.
    const float b1 = c.z;
    c = vec3(Sample(t[2], d, c.x).x, Sample(t[2], d, c.y).y, Sample(t[2], d, c.z).z);
    // The weight is 0 at the centre, which takes s in full, about 0.48 at d = 1, and 1 in the
    // corners, where c is kept.
    const float w = SmoothStep(0.0f, 1.25f, powf(d, 1.35f) / 1.65f);
    const vec3 s(Sample(t[3], c.x, b1).x, Sample(t[3], c.y, b1).y, Sample(t[3], c.z, b1).z);
    c = glsl::mix(s, c, w);
    c = vec3(Sample(t[4], c.x, b1).x, Sample(t[4], c.y, b1).y, Sample(t[4], c.z, b1).z);
    return vec4(c, 1.0f);
}

vec4 Model_Lomo2(vec4 colour, vec2 uv, const uint8_t* rows, const Picture* mask) {
    glsl::Table T;
    T.data = rows;
    T.rows = 3;
    vec3 c = colour.rgb();
    const vec3 q(24.0f / 255.0f, 0.0f, 71.0f / 255.0f);
    // A 40% screen with q. Green is unchanged by it, since q.y is 0 and the screen then returns
    // c.y.
    c = clamp((1.0f - (1.0f - q) * (1.0f - c)) * 0.4f + c * 0.6f, 0.0f, 1.0f);
    // The mask stacks two layers: the upper half feeds this lighten step, the lower half the
    // overlay below. With a null mask, lightening does nothing but the overlay still darkens.
    vec4 m = Sample(mask, uv.x, uv.y * 0.5f);
    vec3 t(fmaxf(c.x, m.x), fmaxf(c.y, m.y), fmaxf(c.z, m.z));
    t = clamp(t * m.w + c * (1.0f - m.w), 0.0f, 1.0f);
    c = clamp(t * 0.8f + c * 0.2f, 0.0f, 1.0f);
    // Green gets an extra curve from the first row, and must get it before the two rows shared by
    // all channels.
    c.y = glsl::sample(T, c.y, 0.0f);
    c = vec3(glsl::sample(T, c.x, 0.5f), glsl::sample(T, c.y, 0.5f), glsl::sample(T, c.z, 0.5f));
    c = vec3(glsl::sample(T, c.x, 1.0f), glsl::sample(T, c.y, 1.0f), glsl::sample(T, c.z, 1.0f));
    m = Sample(mask, uv.x, uv.y * 0.5f + 0.5f);
    const vec3 mm = m.rgb();
    vec3 o;
    // Overlay with c as the base: a mask value of 0.5 returns c unchanged in both branches.
    for (int k = 0; k < 3; k++)
        o[k] = c[k] < 0.5019607843f ? 2.0f * mm[k] * c[k] : 1.0f - 2.0f * (1.0f - mm[k]) * (1.0f - c[k]);
    c = clamp(o * m.w + c * (1.0f - m.w), 0.0f, 1.0f);
    return vec4(c, colour.w);
}

// ---------------------------------------------------------------- Fresh

namespace {

// Views into the caller's buffer; nothing is owned, so the buffer must outlive them.
struct FreshTables {
    glsl::Table t1;
    const uint8_t* t2;
    const uint8_t* t3;
    const uint8_t* t4;
};

// An RGBA entry texture read at (col, y): R + 256 G of the normalised channels.
float Entry(const uint8_t* texels, int w, int h, float col, float y) {
    int ix = (int)floorf(col * (float)w), iy = (int)floorf(y * (float)h);
    ix = ix < 0 ? 0 : (ix >= w ? w - 1 : ix);
    iy = iy < 0 ? 0 : (iy >= h ? h - 1 : iy);
    const uint8_t* p = texels + ((size_t)iy * w + ix) * 4;
    // Multiplying the result by 255 recovers R + 256 G: bytes 10 and 2 give 522 / 255, then 522.
    // That is why callers scale by 255.
    return glsl::from8(p[0]) + 256.0f * glsl::from8(p[1]);
}

float T1(const FreshTables& f, float x, float y) {
    const float col = x <= 0.0001f ? 0.0f : (x >= 1.0f ? 1.0f : x);
    return glsl::sample(f.t1, col, y);
}
// Maps x in 0..4 across 1025 columns; y picks one of five rows, with 0, 0.3, 0.5, 0.7 and 1
// reaching rows 0 to 4. Row 1 holds biased entries, so about 60 (after scaling by 255) is taken
// off.
float T2(const FreshTables& f, float x, float y) {
    const float col = x <= 0.0001f ? 0.0f : (x >= 4.0f ? 1.0f : x / 4.0f);
    float v = Entry(f.t2, 1025, 5, col, y);
    if (y > 0.21f && y < 0.39f) v = v - 0.2353f;
    return v;
}
// Covers x in 0..8. The entries carry a bias of about 200 after scaling, which lets the result go
// negative.
float T3(const FreshTables& f, float x) {
    const float col = x <= 0.0001f ? 0.0f : (x >= 8.0f ? 1.0f : x / 8.0f);
    return Entry(f.t3, 2050, 1, col, 0.5f) - 0.7843f;
}
float T4(const FreshTables& f, float x) {
    const float col = x <= 0.0001f ? 0.0f : (x >= 1.5625f ? 1.0f : x / 1.5625f);
    return Entry(f.t4, 400, 1, col, 0.5f) - 0.5f;
}
float Bound(float v, float m) { return v < 0.0f ? 0.0f : (v > m ? m : v); }

}  // namespace

vec4 Model_Fresh(vec4 colour, const uint8_t* work) {
    // The work buffer's layout: 11 grey rows, then tables 2, 3 and 4 as RGBA texels.
    FreshTables f;
    f.t1.data = work;
    f.t1.rows = 11;
    // The four tables together need 2816 + 20500 + 8200 + 1600 = 33116 bytes, and the offsets must
    // match the table sizes passed to Entry.
    f.t2 = work + 11 * 256;
    f.t3 = f.t2 + 1025 * 5 * 4;
    f.t4 = f.t3 + 2050 * 4;
    const vec3 c = clamp(colour.rgb(), 0.0f, 1.0f);
    float b[3] = {T1(f, c.x, 0.0f), T1(f, c.y, 0.0f), T1(f, c.z, 0.0f)};
    float l[3];
    for (int k = 0; k < 3; k++) {
        const float v = b[k] * 4.0f;
        l[k] = v > 0.162430f ? T2(f, v, 0.0f) : 0.0f;
    }
    // Each row of weights sums to about 1024, which the division in labF cancels: a grey with l =
    // 0.5 in all three channels indexes table 2 at about 0.5.
    float X = 463.10175f * l[0] + 408.9452f * l[1] + 151.9689f * l[2];
    float Y = 227.84375f * l[0] + 734.09375f * l[1] + 62.0625f * l[2];
    float Z = 17.2698f * l[0] + 120.5097f * l[1] + 886.2879f * l[2];
    auto labF = [&](float v) { return v > 36.415686f ? 255.0f * T2(f, v / 1024.0f, 0.5f) : 255.0f * T2(f, v / 1024.0f, 0.7f); };
    X = labF(X);
    Y = labF(Y);
    Z = labF(Z);
    const float L = 0.1133f * Y - 16.0f;
    float a = 0.4883f * (X - Y);
    float bb = 0.1953125f * (Y - Z);
    // The shift by 200 keeps negative differences inside the table; a neutral colour, with a = 0,
    // looks up 0.784.
    a = 255.0f * T4(f, (a + 200.0f) / 255.0f);
    bb = 255.0f * T4(f, (bb + 200.0f) / 255.0f);
    // Y must be rebuilt before X and Z, which add their differences to it, and after a and bb,
    // which needed the old value.
    Y = (L + 16.0f) * 9.0f;
    X = a * 2.0f + Y;
    Z = Y - bb * 5.0f;
    X = fminf(X, 1024.0f);
    Y = fminf(Y, 1024.0f);
    Z = fminf(Z, 1024.0f);
    // Small and negative values go to table 3, where adding 1024 makes the index non-negative down
    // to v = -1024.
    auto labInv = [&](float v) { return v > 3.0f ? 255.0f * T2(f, v / 255.0f, 1.0f) : 255.0f * T3(f, (v + 1024.0f) / 255.0f); };
    X = labInv(X);
    Y = labInv(Y);
    Z = labInv(Z);
    l[0] = Bound(0.75524f * X - 0.40425f * Y - 0.10123f * Z, 255.0f);
    l[1] = Bound(0.47903f * Y - 0.23586f * X + 0.00689f * Z, 255.0f);
    l[2] = Bound(0.01733f * X - 0.05725f * Y + 0.2899f * Z, 255.0f);
    for (int k = 0; k < 3; k++) {
        l[k] = l[k] * 4096.0f > 3283.0f ? 255.0f * T2(f, l[k] * 4.0f / 255.0f, 0.3f) : 0.0f;
        b[k] = Bound(l[k] / 4.0f, 255.0f);
    }
    // These rows stay normalised because the next lookups take 0..1 columns; the scaling to 255
    // comes only after those.
    b[0] = T1(f, b[0] / 255.0f, 0.4091f);
    b[1] = T1(f, b[1] / 255.0f, 0.5f);
    b[2] = T1(f, b[2] / 255.0f, 0.5909f);
    b[0] = 255.0f * T1(f, b[0], 0.1364f);
    b[1] = 255.0f * T1(f, b[1], 0.2273f);
    b[2] = 255.0f * T1(f, b[2], 0.3182f);
    // Both terms use the same value, so this is a plain gain: 249.016 / 256 for red, about 0.973.
    // With the later 0.898 gain, red can't exceed about 223.
    b[0] = Bound((b[0] * 153.0f + b[0] * 96.016f) / 256.0f, 255.0f);
    b[1] = Bound((b[1] * 153.0f + b[1] * 100.7968f) / 256.0f, 255.0f);
    b[2] = Bound((b[2] * 153.0f + b[2] * 101.5936f) / 256.0f, 255.0f);
    for (int k = 0; k < 3; k++) b[k] = Bound((b[k] * 77.0f + b[k] * 152.969f) / 256.0f, 255.0f);
    return vec4(b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, 1.0f);
}

// ---------------------------------------------------------------- WeddingWarm and Blend

glrig::Image Model_WeddingWarmImage(const glrig::Image& src, const uint8_t* rows, int lTapTexels, bool alphaOne) {
    glsl::Table T;
    T.data = rows;
    T.rows = 2;
    glrig::Image img(src.width, src.height);
    auto tap = [&](int x, int y) {
        // Only x needs clamping, since the taps never leave the current row.
        x = x < 0 ? 0 : (x >= src.width ? src.width - 1 : x);
        const uint8_t* s = src.at(x, y);
        return vec3(glsl::from8_lowp(s[0]), glsl::from8_lowp(s[1]), glsl::from8_lowp(s[2]));
    };
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) {
            const int d = lTapTexels;
            const vec3 c = tap(x, y);
            const vec3 b = (c + tap(x - 2 * d, y) + tap(x - d, y) + tap(x + d, y) + tap(x + 2 * d, y)) * 0.2f;
            vec3 v = clamp(vec3(glsl::sample(T, b.x, 0.0f), glsl::sample(T, b.y, 0.0f), glsl::sample(T, b.z, 0.0f)),
                           0.0f, 1.0f);
            // Screens the toned blur over the sharp pixel, so no channel gets darker than c; the
            // second row then adjusts red alone.
            v = clamp(1.0f - (1.0f - v) * (1.0f - c), 0.0f, 1.0f);
            v.x = clamp(glsl::sample(T, v.x, 1.0f), 0.0f, 1.0f);
            uint8_t* o = img.at(x, y);
            o[0] = glsl::to8(v.x);
            o[1] = glsl::to8(v.y);
            o[2] = glsl::to8(v.z);
            o[3] = alphaOne ? 255 : glsl::to8(glsl::from8_lowp(src.at(x, y)[3]));
        }
    return img;
}

glrig::Image Model_BlendImage(const Picture& bg, const Picture& layer1, int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Sampling at pixel centres lets pictures of other sizes be read: for w = 4, x = 0
            // gives u = 0.125.
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            const vec4 a = Sample(&bg, u, v), b = Sample(&layer1, u, v);
            uint8_t* o = img.at(x, y);
            o[0] = glsl::to8(a.x - b.x);
            o[1] = glsl::to8(a.y - b.y);
            o[2] = glsl::to8(a.z - b.z);
            // Alpha is subtracted too, so two opaque inputs give an alpha of 0.
            o[3] = glsl::to8(a.w - b.w);
        }
    return img;
}

}  // namespace vyrde
