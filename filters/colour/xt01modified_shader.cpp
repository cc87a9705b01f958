// T01Modified's shader texts.
#include "filters/colour/xt01modified.h"
#include "filters/common/xshadertexts.h"

// Grades a pixel in a chain of table reads and arithmetic. The shared tone curve comes first, then
// a half-strength soft light of the colour with its own lightness, then one curve per channel.
// Selective colour works on that result, and the colour-balance rows read its output last. The
// input's alpha is returned unchanged.
const char* g_szT01ModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szT01ModifiedFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// Row r of seven is read at r / 6: 1/6 * 7 = 1.17 falls in row 1. In SelfSoftLight, c + (c - L) *
// -1 is L in every channel. For (0.81, 0.64, 0.49), L is 0.65, so red gains 0.3 * (0.9 - 0.81) =
// 0.027 and the half mix gives 0.8235. At L = 0.5 the factor 2s - 1 is 0 and the colour is
// unchanged.
const char* g_szT01ModifiedFilter_FSCode =
    // Saturation -1 (every channel becomes the lightness), then a soft light of the colour with it.
    "vec4 SelfSoftLight(vec4 colour)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    float lo = min(min(c.r, c.g), c.b);\n"
    "    float hi = max(max(c.r, c.g), c.b);\n"
    "    float L = (lo + hi) * 0.5;\n"
    "    vec3 s = clamp(c + (c - L) * -1.0, 0.0, 1.0);\n"
    "    vec3 t;\n"
    "    t.r = (s.r <= 0.5) ? c.r * (1.0 - c.r) : sqrt(c.r) - c.r;\n"
    "    t.g = (s.g <= 0.5) ? c.g * (1.0 - c.g) : sqrt(c.g) - c.g;\n"
    "    t.b = (s.b <= 0.5) ? c.b * (1.0 - c.b) : sqrt(c.b) - c.b;\n"
    "    return vec4(clamp(c + (2.0 * s - 1.0) * t, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(b, W1, 8)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT(b, 15)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_REDUCE(r, W3, 4)
            VYR_CS_ADD(b, W3, 0.02)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 29)
            VYR_CS_BLACKS_SCALE(g, 17)
            VYR_CS_BLACKS_SCALE(b, 8)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 t01modified(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec4 c = colour;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r;\n"
    "    c = mix(c, SelfSoftLight(c), 0.5);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.1666666667)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.3333333334)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.5)).r;\n"
    "    vec3 v = ColorSelect(c.rgb);\n"
    "    v.r = texture2D(sampler2DEffectTable, vec2(v.r, 0.6666666667)).r;\n"
    "    v.g = texture2D(sampler2DEffectTable, vec2(v.g, 0.8333333334)).r;\n"
    "    v.b = texture2D(sampler2DEffectTable, vec2(v.b, 1.0)).r;\n"
    "    return vec4(v, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(t01modified);
