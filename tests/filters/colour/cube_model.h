// CPU model of the colour-cube lookup, written from its formulas: the colour scaled by 255/256,
// red and green picked at the nearest texel of a tile at the half-texel inset, the two blue
// tiles nearest the blue value mixed by its fraction, alpha kept. Single precision, as the
// fragment text computes; nearest texel = floor(512 * coordinate), clamped.
//
// Also the cubes themselves: decoded from the PNG bytes a renderer's descriptor hands its
// template (what the library ships), with the library's decoder.
#pragma once

#include <math.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "filters/common/glsl_model.h"
#include "filters/common/xprogramtablerender.h"
#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"

namespace vyrtest {

// A decoded cube: 512 x 512 R,G,B, top row first (empty when it did not decode as such).
struct CubeImage {
    std::vector<uint8_t> rgb;
    bool Valid() const { return rgb.size() == (size_t)512 * 512 * 3; }
    const uint8_t* Texel(int x, int y) const { return &rgb[((size_t)y * 512 + x) * 3]; }
};

inline CubeImage DecodeCube(const unsigned char* png, unsigned long bytes) {
    CubeImage cube;
    __tag_XBITMAP* bmp = nullptr;
    if (png == nullptr || XPngDecoder_DecByteBuffer(png, bytes, &bmp, 0) != 0 || bmp == nullptr) return cube;
    if (bmp->format == XBMP_FMT_RGB24 && bmp->width == 512 && bmp->height == 512) {
        cube.rgb.resize((size_t)512 * 512 * 3);
        for (int y = 0; y < 512; y++)
            memcpy(&cube.rgb[(size_t)y * 512 * 3], bmp->plane[0] + (size_t)y * bmp->pitch[0], 512 * 3);
    }
    XBmpFree(bmp);
    return cube;
}

// The cube a renderer class hands its template in table index (constructed without GL).
template <class TRender>
CubeImage DecodeRenderCube(int index) {
    TRender render;
    const _tag_XProgramTableTable& t = render.GetDesc()->sTable[index];
    if (t.lKind != XTABLE_KIND_IMAGE) return CubeImage();
    return DecodeCube(t.pImage, t.lImageBytes);
}

inline glsl::vec3 CubeTexel(const CubeImage& cube, float x, float y) {
    int ix = (int)floorf(x * 512.0f), iy = (int)floorf(y * 512.0f);
    ix = ix < 0 ? 0 : (ix > 511 ? 511 : ix);
    iy = iy < 0 ? 0 : (iy > 511 ? 511 : iy);
    const uint8_t* p = cube.Texel(ix, iy);
    return glsl::vec3(glsl::from8(p[0]), glsl::from8(p[1]), glsl::from8(p[2]));
}

// A float rounded to the nearest 16-bit float (ties to even): the rig's GPU computes mediump
// and lowp arithmetic at half precision.
inline float Half(float v) {
    if (v == 0.0f || !isfinite(v)) return v;
    int e = 0;
    frexpf(v, &e);  // v = m * 2^e, 0.5 <= |m| < 1
    int bits = e < -13 ? 11 - (-13 - e) : 11;  // below 2^-14 the half floats are subnormal
    float scale = ldexpf(1.0f, bits - e);
    float r = nearbyintf(v * scale) / scale;
    return fabsf(r) > 65504.0f ? copysignf(INFINITY, v) : r;
}

// The lookup of a colour (0..1). bHalf: the fragment text's float precision is mediump or lowp,
// so every step is rounded to half precision (at texture positions above 0.5 the steps of a half
// float are a quarter texel: the picked texel may be a neighbour of the exact one).
inline glsl::vec4 CubeLookup(const CubeImage& cube, glsl::vec4 colour, bool bHalf = false) {
    if (!cube.Valid()) return glsl::vec4(0, 0, 0, colour.w);
    auto P = [bHalf](float v) { return bHalf ? Half(v) : v; };
    glsl::vec3 c = colour.rgb();
    c = glsl::vec3(P(c.x * 255.0f), P(c.y * 255.0f), P(c.z * 255.0f));
    c = glsl::clamp(c, 0.0f, 255.0f);
    c = glsl::clamp(c * 0.00390625f, 0.0f, 1.0f);
    float blue = P(c.z * 63.0f);
    float n1 = floorf(blue), n2 = ceilf(blue);
    float q1y = floorf(n1 / 8.0f), q2y = floorf(n2 / 8.0f);
    float q1x = n1 - 8.0f * q1y, q2x = n2 - 8.0f * q2y;
    float inX = P(0.5f / 512.0f + P((0.125f - 1.0f / 512.0f) * c.x));
    float inY = P(0.5f / 512.0f + P((0.125f - 1.0f / 512.0f) * c.y));
    glsl::vec3 s1 = CubeTexel(cube, P(q1x * 0.125f + inX), P(q1y * 0.125f + inY));
    glsl::vec3 s2 = CubeTexel(cube, P(q2x * 0.125f + inX), P(q2y * 0.125f + inY));
    return glsl::vec4(glsl::mix(s1, s2, glsl::fract(blue)), colour.w);
}

// ReverseLomo's tint before the lookup, for a source picture of w x h with tint rate R, as its
// mediump fragment text computes it: each mediump value (the scaled colour, the coordinate, the
// offset and its scaled form, the weight, the tint, the tinted colour) held at half precision, the arithmetic between
// them in single precision (it takes the precision of the highp constant block). The GPU's
// order of rounding inside an expression is its own: a value on a texel edge may still land on
// the neighbouring texel.
inline glsl::vec4 ReverseLomoTint(glsl::vec4 colour, glsl::vec2 uv, float w, float h, float R) {
    auto H3 = [](glsl::vec3 a) { return glsl::vec3(Half(a.x), Half(a.y), Half(a.z)); };
    glsl::vec3 v = glsl::clamp(H3(colour.rgb() * 255.0f), 0.0f, 255.0f);
    float dx = Half(Half(uv.x) * w - w * 0.5f), dy = Half(Half(uv.y) * h - h * 0.5f);
    float sr = sqrtf(R);
    float qx = Half(dx * sr), qy = Half(dy * sr);  // d2 * R, scaled before the square as the text does
    float A = Half(glsl::clamp(512.0f - (qx * qx + qy * qy), 0.0f, 512.0f) * 0.5f);
    glsl::vec3 T = H3(glsl::clamp((v * A + glsl::vec3(22.0f, 18.0f, 89.0f) * (255.0f - A)) * 0.00390625f, 0.0f, 255.0f));
    glsl::vec3 tinted = H3(glsl::clamp(v * 0.8f + T * 0.2f, 0.0f, 255.0f)) / 255.0f;
    return glsl::vec4(Half(tinted.x), Half(tinted.y), Half(tinted.z), colour.w);
}

}  // namespace vyrtest
