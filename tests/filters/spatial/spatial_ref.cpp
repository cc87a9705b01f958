/*
 * Computes in floats on the CPU what a blur or copy pass draws, as a yardstick for the GL results.
 * An 8-bit picture enters through FromImage, passes through Convolve, NineTap or Copy, and leaves
 * through ToImage. These passes share one path: UVMap::At, with corners from MapFor, turns an
 * output pixel into a texture coordinate, and Read sends it to the chosen sampler. Pass results
 * are neither rounded nor clamped, so a chain that models 8-bit targets needs Quantize between its
 * passes. Saturation works on a single colour, apart from that path.
 */
#include "spatial_ref.h"

#include <math.h>

#include "gltoolkit/xglutility.h"

namespace spatialref {

FImage FromImage(const glrig::Image& img) {
    FImage f(img.width, img.height);
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            const uint8_t* s = img.at(x, y);
            f.at(x, y) = C4(s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f);
        }
    return f;
}

static uint8_t To8(float v) {
    // The clamp must come before the cast, since converting an out-of-range float to uint8_t is
    // undefined. Halves round up: 0.5 gives 127.5 and is stored as 128.
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return (uint8_t)floorf(v * 255.0f + 0.5f);
}

glrig::Image ToImage(const FImage& f) {
    glrig::Image img(f.w, f.h);
    for (int y = 0; y < f.h; y++)
        for (int x = 0; x < f.w; x++) {
            const C4& c = f.at(x, y);
            uint8_t* d = img.at(x, y);
            d[0] = To8(c.r), d[1] = To8(c.g), d[2] = To8(c.b), d[3] = To8(c.a);
        }
    return img;
}

FImage Quantize(const FImage& f) { return FromImage(ToImage(f)); }

// Repeats the edge texel outside the picture; n must be at least 1. In Nearest, u = 1 gives index
// w, which becomes w - 1.
static int ClampI(int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }

C4 Nearest(const FImage& f, float u, float v) {
    return f.at(ClampI((int)floorf(u * f.w), f.w), ClampI((int)floorf(v * f.h), f.h));
}

C4 Linear(const FImage& f, float u, float v) {
    // Texel centres sit at half positions. With w = 4, u = 0.5 gives x = 1.5, an equal mix of
    // texels 1 and 2.
    float x = u * f.w - 0.5f, y = v * f.h - 0.5f;
    // floorf matters left of the first centre: u = 0 gives x = -0.5, x0 = -1 and ax = 0.5, and
    // both texels clamp to 0. A plain cast would give x0 = 0 and a negative weight.
    int x0 = (int)floorf(x), y0 = (int)floorf(y);
    float ax = x - x0, ay = y - y0;
    C4 c00 = f.at(ClampI(x0, f.w), ClampI(y0, f.h)), c10 = f.at(ClampI(x0 + 1, f.w), ClampI(y0, f.h));
    C4 c01 = f.at(ClampI(x0, f.w), ClampI(y0 + 1, f.h)), c11 = f.at(ClampI(x0 + 1, f.w), ClampI(y0 + 1, f.h));
    return (c00 * (1 - ax) + c10 * ax) * (1 - ay) + (c01 * (1 - ax) + c11 * ax) * ay;
}

void UVMap::At(int x, int y, int w, int h, float* u, float* v) const {
    float px = (x + 0.5f) / w, py = (y + 0.5f) / h;  // py from the bottom
    float tu = c[0][0] + (c[1][0] - c[0][0]) * px, tv = c[0][1] + (c[1][1] - c[0][1]) * px;
    float bu = c[3][0] + (c[2][0] - c[3][0]) * px, bv = c[3][1] + (c[2][1] - c[3][1]) * px;
    *u = bu + (tu - bu) * py;
    *v = bv + (tv - bv) * py;
}

UVMap MapFor(long turnCode, long angle) {
    _tag_XGL_VertexInfo list[XGL_QUAD_VERTEX_COUNT];
    __tag_XSize one = {1, 1};
    CXGLUtility::BuildPassQuad(list, 0, nullptr, one, turnCode, angle, nullptr, one);
    UVMap m;
    // The first four vertices are taken as the corners in UVMap's order, so the maps depend on the
    // order in which the library builds its quad.
    for (int k = 0; k < 4; k++) {
        m.c[k][0] = list[k].u;
        m.c[k][1] = list[k].v;
    }
    return m;
}

static C4 Read(const FImage& f, Filter filter, float u, float v) {
    return filter == kNearest ? Nearest(f, u, v) : Linear(f, u, v);
}

FImage Convolve(const FImage& src, Filter filter, bool clampCoord, int outW, int outH, const UVMap& map, float ax,
                float ay, float bx, float by, const float w[6]) {
    FImage out(outW, outH);
    auto nb = [&](float u, float v) {
        if (clampCoord) {
            u = u < 0 ? 0 : (u > 1 ? 1 : u);
            v = v < 0 ? 0 : (v > 1 ? 1 : v);
        }
        return Read(src, filter, u, v);
    };
    for (int y = 0; y < outH; y++)
        for (int x = 0; x < outW; x++) {
            float u, v;
            map.At(x, y, outW, outH, &u, &v);
            C4 centre = Read(src, filter, u, v);
            // The two directions are added, not averaged. A flat picture keeps its brightness when
            // w[0] + 2 * (w[1] + ... + w[5]) is 0.5, for example with six weights of 1/22.
            C4 sum = centre * w[0];
            for (int k = 1; k <= 5; k++) sum = sum + (nb(u - k * ax, v - k * ay) + nb(u + k * ax, v + k * ay)) * w[k];
            sum = sum + centre * w[0];
            for (int k = 1; k <= 5; k++) sum = sum + (nb(u - k * bx, v - k * by) + nb(u + k * bx, v + k * by)) * w[k];
            sum.a = centre.a;
            out.at(x, y) = sum;
        }
    return out;
}

FImage NineTap(const FImage& src, Filter filter, int outW, int outH, const UVMap& map, float sx, float sy,
               float opacity) {
    // The weights add up to 1, and index 4 is the unshifted centre.
    static const float kW[9] = {0.05f, 0.09f, 0.12f, 0.15f, 0.18f, 0.15f, 0.12f, 0.09f, 0.05f};
    FImage out(outW, outH);
    for (int y = 0; y < outH; y++)
        for (int x = 0; x < outW; x++) {
            float u, v;
            map.At(x, y, outW, outH, &u, &v);
            C4 img = Read(src, filter, u, v);
            C4 sum;
            for (int i = 0; i < 9; i++) sum = sum + Read(src, filter, u + (i - 4) * sx, v + (i - 4) * sy) * kW[i];
            sum.a = img.a;
            out.at(x, y) = sum * (img.a * opacity);
        }
    return out;
}

FImage Copy(const FImage& src, Filter filter, int outW, int outH, const UVMap& map) {
    FImage out(outW, outH);
    for (int y = 0; y < outH; y++)
        for (int x = 0; x < outW; x++) {
            float u, v;
            map.At(x, y, outW, outH, &u, &v);
            out.at(x, y) = Read(src, filter, u, v);
        }
    return out;
}

C4 Saturation(C4 c, float s) {
    float lo = fminf(fminf(c.r, c.g), c.b), hi = fmaxf(fmaxf(c.r, c.g), c.b);
    float d = hi - lo, s2 = hi + lo, L = s2 * 0.5f;
    // The small extra terms keep the divisor above zero for black and white, where S becomes 0.
    s2 = L >= 0.5f ? 2.007843137f - s2 : s2 + 0.0039215686f;
    float S = d / s2, k;
    if (s > 0.0f) {
        float t = s + S;
        // Colours that are already strong get less push. With s = 0.5, S = 0.2 gives t = 0.5 and k
        // near 1, while S = 0.8 gives t = 0.8 and k near 0.25.
        t = t >= 1.0f ? S : 1.0f - s;
        k = 1.0f / (t + 0.0009765625f) - 1.0f;
    } else {
        // A negative s pulls the channels toward L: -1 gives grey, and 0 changes nothing.
        k = s;
    }
    auto one = [&](float x) {
        float v = x + (x - L) * k;
        return v < 0 ? 0 : (v > 1 ? 1 : v);
    };
    return C4(one(c.r), one(c.g), one(c.b), c.a);
}

}  // namespace spatialref
