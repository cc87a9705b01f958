// CPU references of the spatial passes: float pictures, the two texture samplers (nearest and
// bilinear, edges clamped), the quad's texture coordinates for a turn, and each blur pass and
// Gourmet's colour step written from the filters' formulas.
#pragma once

#include <stdint.h>

#include <vector>

#include "support/imagecompare.h"

namespace spatialref {

struct C4 {
    float r = 0, g = 0, b = 0, a = 0;
    C4() = default;
    C4(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};
inline C4 operator+(C4 x, C4 y) { return C4(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
inline C4 operator*(C4 x, float s) { return C4(x.r * s, x.g * s, x.b * s, x.a * s); }

// A picture of 0..1 values, row 0 the bottom row (GL order).
struct FImage {
    int w = 0, h = 0;
    std::vector<C4> p;
    FImage() = default;
    FImage(int w_, int h_) : w(w_), h(h_), p((size_t)w_ * h_) {}
    C4& at(int x, int y) { return p[(size_t)y * w + x]; }
    const C4& at(int x, int y) const { return p[(size_t)y * w + x]; }
};

FImage FromImage(const glrig::Image& img);
// 8-bit storage as a framebuffer keeps it (rounded, clamped).
glrig::Image ToImage(const FImage& f);
FImage Quantize(const FImage& f);

// texture2D with nearest / linear filtering and clamped edges.
C4 Nearest(const FImage& f, float u, float v);
C4 Linear(const FImage& f, float u, float v);

// The texture coordinate at pixel centre (x, y) of a w x h pass drawn with the turn code and
// angle (the quad's corner coordinates interpolated), from the library's quad of the pass.
struct UVMap {
    float c[4][2];  // top-left, top-right, bottom-right, bottom-left
    void At(int x, int y, int w, int h, float* u, float* v) const;
};
UVMap MapFor(long turnCode, long angle);

enum Filter { kNearest, kLinear };

// The two-direction convolution of the blurs: centre at t, pairs t -/+ k*A and t -/+ k*B for
// k = 1..5 with weights w[k], the centre twice with w[0]; neighbours through yuvDecode1 (the
// coordinate clamped to 0..1) when clampCoord; result (sum.rgb, centre.a). The centre is read at
// t without clamping.
FImage Convolve(const FImage& src, Filter filter, bool clampCoord, int outW, int outH, const UVMap& map,
                float ax, float ay, float bx, float by, const float w[6]);
// GaussianBlur3's pass: 9 taps t + (i - 4) * step weighted 0.05 .. 0.18 .. 0.05, then
// ret = (sum, centre.a) * centre.a * opacity.
FImage NineTap(const FImage& src, Filter filter, int outW, int outH, const UVMap& map, float sx, float sy,
               float opacity);
// A plain copy through a sampler (the copy passes).
FImage Copy(const FImage& src, Filter filter, int outW, int outH, const UVMap& map);

// The full Saturation of the shared texts on the 0..1 scale.
C4 Saturation(C4 c, float s);

}  // namespace spatialref
