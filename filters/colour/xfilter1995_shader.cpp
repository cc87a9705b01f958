// Filter1995's shader texts.
#include "filters/colour/xfilter1995.h"
#include "filters/common/xshadertexts.h"

// Grades a colour in a fixed chain: shadow lift, selective colour, a lowered ceiling, one table
// row per channel and a floor. The macros build ColorSelect, which filter1995 calls between the
// lift and the ceiling. The table comes after both, so its rows see the narrowed range, and the
// floor comes last because a row could return a darker value.
const char* g_szFilter1995Filter_VSCode = VYR_VS_COMMON;
const char* g_szFilter1995Filter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
// The third argument of mix is the share of the second colour, so 0.3 keeps 30 percent of the
// unselected colour: 100 selected and 200 plain give 130. At the ceiling, red 255 becomes 0.2 *
// 255 + 0.8 * 205 = 215. The coordinates 0.0, 0.5 and 1.0 address the first, middle and last row
// for red, green and blue.
const char* g_szFilter1995Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.06)
            VYR_CS_ADD(g, W1, 0.32)
            VYR_CS_ADD(b, W1, 0.32)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_ADD(r, W1, 1.0)
            VYR_CS_ADD(g, W1, 1.0)
            VYR_CS_ADD(b, W1, 0.4)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_ADD(r, W2, 1.0)
            VYR_CS_ADD(g, W2, 0.25)
            VYR_CS_FLOOR_REDUCE(b, W2, 20)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 20)
            VYR_CS_ADD(g, W1, 0.7)
            VYR_CS_REDUCE(b, W1, 80)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT(r, 65)
            VYR_CS_WHITES_ADD(g, 0.45)
            VYR_CS_WHITES_LIFT(b, 32)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.24)
            VYR_CS_ADD(g, W3, 0.28)
            VYR_CS_ADD(b, W3, 0.28)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 9)
            VYR_CS_BLACKS_SCALE(g, 2)
            VYR_CS_BLACKS_SCALE(b, 11)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 filter1995(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    vec3 m = max(vec3(26.0, 49.0, 8.0) / 255.0, c);\n"
    "    c = clamp(mix(c, m, 0.3), 0.0, 1.0);\n"
    "    c = clamp(mix(ColorSelect(c), c, 0.3), 0.0, 1.0);\n"
    "    m = min(vec3(205.0, 225.0, 243.0) / 255.0, c);\n"
    "    c = clamp(mix(c, m, 0.8), 0.0, 1.0);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    c = clamp(c, 0.117647058, 1.0);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(filter1995);
