// A small GLSL-like model library for the CPU models of the filters: vec2/vec3/vec4 in single
// precision with the component-wise operators, the GLSL built-ins the filters use, and nearest
// sampling of lookup tables as the GPU does it (row floor(n * y), entry floor(256 * x), both
// clamped to the edge). Written for the tests only, from the filters' formulas; it shares no
// code with the shader texts.
#pragma once

#include <math.h>
#include <stdint.h>

namespace glsl {

struct vec2 {
    float x, y;
    vec2() : x(0), y(0) {}
    vec2(float a, float b) : x(a), y(b) {}
};

struct vec3 {
    float x, y, z;
    vec3() : x(0), y(0), z(0) {}
    explicit vec3(float s) : x(s), y(s), z(s) {}
    vec3(float a, float b, float c) : x(a), y(b), z(c) {}
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

struct vec4 {
    float x, y, z, w;
    vec4() : x(0), y(0), z(0), w(0) {}
    vec4(float a, float b, float c, float d) : x(a), y(b), z(c), w(d) {}
    vec4(vec3 v, float d) : x(v.x), y(v.y), z(v.z), w(d) {}
    vec3 rgb() const { return vec3(x, y, z); }
};

#define GLSL_VEC3_OP(op)                                                                          \
    inline vec3 operator op(vec3 a, vec3 b) { return vec3(a.x op b.x, a.y op b.y, a.z op b.z); } \
    inline vec3 operator op(vec3 a, float s) { return vec3(a.x op s, a.y op s, a.z op s); }     \
    inline vec3 operator op(float s, vec3 a) { return vec3(s op a.x, s op a.y, s op a.z); }
GLSL_VEC3_OP(+)
GLSL_VEC3_OP(-)
GLSL_VEC3_OP(*)
GLSL_VEC3_OP(/)
#undef GLSL_VEC3_OP

inline vec4 operator*(vec4 a, float s) { return vec4(a.x * s, a.y * s, a.z * s, a.w * s); }

inline float clamp(float v, float lo, float hi) { return fminf(fmaxf(v, lo), hi); }
inline vec3 clamp(vec3 v, float lo, float hi) { return vec3(clamp(v.x, lo, hi), clamp(v.y, lo, hi), clamp(v.z, lo, hi)); }
inline float mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline vec3 mix(vec3 a, vec3 b, float t) { return a * (1.0f - t) + b * t; }
inline float fract(float v) { return v - floorf(v); }
inline float pow_(float a, float b) { return powf(a, b); }
inline vec3 floor(vec3 v) { return vec3(floorf(v.x), floorf(v.y), floorf(v.z)); }
inline float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float max3(vec3 v) { return fmaxf(v.x, fmaxf(v.y, v.z)); }
inline float min3(vec3 v) { return fminf(v.x, fminf(v.y, v.z)); }

// An 8-bit texel as the shader sees it (the 8-bit value times 1/255, as the GPU converts it),
// and a shader output as the framebuffer stores it.
inline float from8(uint8_t v) { return (float)v * (1.0f / 255.0f); }
// The same read through a sampler of low precision (a sampler declared without precision in a
// fragment text is lowp): the rig's GPU hands the value at half precision, its 11-bit mantissa
// truncated.
inline float half_trunc(float v) {
    if (v == 0.0f || !isfinite(v)) return v;
    int e = 0;
    float m = frexpf(v, &e);
    return ldexpf(truncf(m * 2048.0f) / 2048.0f, e);
}
inline float from8_lowp(uint8_t v) { return half_trunc((float)v / 255.0f); }
inline uint8_t to8(float v) {
    float c = clamp(v, 0.0f, 1.0f) * 255.0f;
    return (uint8_t)floorf(c + 0.5f);
}
// An RGBA source pixel as the fragment texts read it (the source sampler is lowp in every one).
inline vec4 texel_lowp(const uint8_t* s) {
    return vec4(from8_lowp(s[0]), from8_lowp(s[1]), from8_lowp(s[2]), from8_lowp(s[3]));
}
// A shader's result drawn at opacity as the framebuffer stores it: colour and alpha times
// alpha x opacity.
inline void store_at_opacity(vec4 ret, float opacity, uint8_t* d) {
    vec4 o = ret * (ret.w * opacity);
    d[0] = to8(o.x);
    d[1] = to8(o.y);
    d[2] = to8(o.z);
    d[3] = to8(o.w);
}

// A lookup table as its texture holds it: rows of 256 grey bytes, row 0 first.
struct Table {
    const uint8_t* data = nullptr;
    int rows = 0;
    bool lowp = false;  // read through a low-precision sampler
};

// texture2D(table, vec2(x, y)).r with nearest filtering and clamped edges.
inline float sample(const Table& t, float x, float y) {
    if (t.data == nullptr || t.rows < 1) return 0.0f;
    int row = (int)floorf(y * (float)t.rows);
    int entry = (int)floorf(x * 256.0f);
    row = row < 0 ? 0 : (row >= t.rows ? t.rows - 1 : row);
    entry = entry < 0 ? 0 : (entry > 255 ? 255 : entry);
    uint8_t v = t.data[row * 256 + entry];
    return t.lowp ? from8_lowp(v) : v / 255.0f;
}

// Row i of n read at y = i / (n - 1), the usual spacing of the fragment texts.
inline float row_y(int i, int n) { return n > 1 ? (float)i / (float)(n - 1) : 0.0f; }

}  // namespace glsl
