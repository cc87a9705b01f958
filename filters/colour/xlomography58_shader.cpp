// Lomography58's shader texts: a screen lift, selective colour, the first three tone rows, a
// soft-light mask with alpha (table 1), and the last three tone rows.
#include "filters/colour/xlomography58.h"
#include "filters/common/xshadertexts.h"

// Supplies Lomography58's GLSL, where the table is read twice with the mask between. The input is
// lifted, passed through ColorSelect and averaged with its lifted self, then toned by rows 0 to 2.
// The soft-light mask is blended in by its own alpha, and rows 3 to 5 finish the colour. The
// input's alpha is returned unchanged.
const char* g_szLomography58Filter_VSCode = VYR_VS_OVERLAY;
const char* g_szLomography58Filter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szLomography58Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(r, W1, 13)
            VYR_CS_REDUCE(g, W1, 4)
            VYR_CS_ADD(b, W1, 0.19)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(r, W2, 1)
            VYR_CS_ADD(b, W2, 1)
            VYR_CS_REDUCE(g, W2, 94)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 2)
            VYR_CS_REDUCE(g, W1, 300)
            VYR_CS_REDUCE(b, W1, 100)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD_NO_FLOOR(r, 0.42)
            VYR_CS_WHITES_ADD_NO_FLOOR(g, 0.02)
            VYR_CS_WHITES_ADD_NO_FLOOR(b, 0.58)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_REDUCE(r, W3, 87)
            VYR_CS_REDUCE(g, W3, 2)
            VYR_CS_REDUCE(b, W3, 2)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 53)
            VYR_CS_BLACKS_SCALE(g, 21)
            VYR_CS_BLACKS_ADD(b, 1)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "float T(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(clamp(v, 0.0, 1.0), row)).r;\n"
    "}\n"
    "vec4 Lomography58(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    vec3 q = vec3(92.0, 3.0, 0.0) / 255.0;\n"
    "    vec3 screen = clamp(1.0 - (1.0 - q) * (1.0 - c), 0.0, 1.0);\n"
    "    vec3 t = clamp((screen + c) * 0.5, 0.0, 1.0);\n"
    "    vec3 d = ColorSelect(t);\n"
    "    d = clamp((d + t) * 0.5, 0.0, 1.0);\n"
    "    d = vec3(T(d.r, 0.0), T(d.g, 0.2), T(d.b, 0.4));\n"
    "    vec4 m = clamp(texture2D(sampler2DEffectTable1, coord), 0.0, 1.0);\n"
    "    vec3 e;\n"
    "    e.r = (m.r <= 0.5) ? d.r * (1.0 - d.r) : sqrt(d.r) - d.r;\n"
    "    e.g = (m.g <= 0.5) ? d.g * (1.0 - d.g) : sqrt(d.g) - d.g;\n"
    "    e.b = (m.b <= 0.5) ? d.b * (1.0 - d.b) : sqrt(d.b) - d.b;\n"
    "    vec3 s = (2.0 * m.rgb - 1.0) * e + d;\n"
    "    d = m.a * s + (1.0 - m.a) * d;\n"
    "    d = vec3(T(d.r, 0.6), T(d.g, 0.8), T(d.b, 1.0));\n"
    "    return vec4(d, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Lomography58);
