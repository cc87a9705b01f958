// GlamonurLife's shader texts (the table sampler is low precision).
#include "filters/colour/xglamonurlife.h"
#include "filters/common/xshadertexts.h"

// Applies levels, two tints, the channel and shared curves, and finally selective colour. The
// glamourlife function drives the chain and reaches the table through lookup, which turns a row
// number into a coordinate. Values stay on 0..1 until the last step, where they are multiplied by
// 255 for ColorSelect. Alpha is passed through.
const char* g_szGlamonurLifeFilter_VSCode = VYR_VS_COMMON;
const char* g_szGlamonurLifeFilter_BaseFSCode = VYR_FS_BASE_LOWP_TABLE;
// Dividing by 6 maps the seven rows onto 0..1: row 3 gives 0.5, the middle row, and row 6 gives
// 1.0, the last. In the exclusion, red has m = 0 and stays as it is, while blue has m = 1 and is
// mixed with its inverse, so blue 0 becomes 0.29 and blue 1 becomes 0.71. HardLight picks no
// branch at run time: its formulas suit a tint with red above one half and green and blue below
// it, so a tint that crosses one half needs the other formula. Green and blue pass their own
// curves, rows 5 and 6, before the shared row 4.
const char* g_szGlamonurLifeFilter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    // Selective colour on the 0..255 scale, the result back on 0..1.
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.14)
            VYR_CS_REDUCE(b, W1, 30)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 39)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT_SUBTRACT(b, 17)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_REDUCE(r, W3, 6)
            VYR_CS_REDUCE(g, W3, 3)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 27)
            VYR_CS_BLACKS_SCALE(g, 9)
            VYR_CS_BLACKS_SCALE(b, 26)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "float lookup(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(v, row / 6.0)).r;\n"
    "}\n"
    // Exclusion with a colour m at an opacity.
    "vec3 MExclusion(vec3 c, vec3 m, float opacity)\n"
    "{\n"
    "    vec3 b = m + c - 2.0 * m * c;\n"
    "    return clamp(b * opacity + c * (1.0 - opacity), 0.0, 1.0);\n"
    "}\n"
    // Hard light with a colour m at an opacity: screen-like for red, multiply-like for green and
    // blue.
    "vec3 HardLight(vec3 c, vec3 m, float opacity)\n"
    "{\n"
    "    vec3 b;\n"
    "    b.r = clamp(1.0 - 2.0 * (1.0 - m.r) * (1.0 - c.r), 0.0, 1.0);\n"
    "    b.g = clamp(2.0 * m.g * c.g, 0.0, 1.0);\n"
    "    b.b = clamp(2.0 * m.b * c.b, 0.0, 1.0);\n"
    "    return clamp(b * opacity + c * (1.0 - opacity), 0.0, 1.0);\n"
    "}\n"
    "vec4 glamourlife(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(lookup(colour.r, 0.0), lookup(colour.g, 0.0), lookup(colour.b, 0.0));\n"
    "    c = MExclusion(c, vec3(0.0, 42.0, 255.0) / 255.0, 0.29);\n"
    "    c = HardLight(c, vec3(227.0, 44.0, 44.0) / 255.0, 0.08);\n"
    "    c = vec3(lookup(c.r, 1.0), lookup(c.g, 2.0), lookup(c.b, 3.0));\n"
    "    c.g = lookup(c.g, 5.0);\n"
    "    c.b = lookup(c.b, 6.0);\n"
    "    c = vec3(lookup(c.r, 4.0), lookup(c.g, 4.0), lookup(c.b, 4.0));\n"
    "    c = ColorSelect(clamp(c * 255.0, 0.0, 255.0));\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(glamourlife);
