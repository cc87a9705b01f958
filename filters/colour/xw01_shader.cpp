// W01's shader texts.
#include "filters/colour/xw01.h"
#include "filters/common/xshadertexts.h"

// Sends each channel through its own composed row, then all three through ColorSelect, and each
// result through its colour-balance row. Alpha is returned unchanged. ColorSelect is assembled
// from the group macros ahead of W01, because GLSL needs a function declared before it is called.
const char* g_szW01Filter_VSCode = VYR_VS_COMMON;
const char* g_szW01Filter_BaseFSCode = VYR_FS_BASE_COMMON;
// The second texture coordinate is row / 5 for the six rows: 0.2 is 1.2 rows down, inside row 1,
// and 0.8 is 4.8 rows down, inside row 4. Blue's last lookup at 1.0 lies on the far edge, so it
// needs edge clamping to stay in row 5. A different row count changes all these coordinates.
const char* g_szW01Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(g, W1, 0.12)
            VYR_CS_REDUCE(b, W1, 11)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 1)
            VYR_CS_FLOOR_REDUCE(g, W1, 5)
            VYR_CS_ADD(b, W1, 0.15)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_FLOOR_REDUCE(r, W2, 20)
            VYR_CS_FLOOR_REDUCE(g, W2, 3)
            VYR_CS_FLOOR_REDUCE(b, W2, 2)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 39)
            VYR_CS_REDUCE(g, W1, 6)
            VYR_CS_REDUCE(b, W1, 39)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD(r, 0.14)
            VYR_CS_WHITES_ADD(g, 0.2)
            VYR_CS_WHITES_ADD(b, 0.08)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.02)
            VYR_CS_REDUCE(g, W3, 7)
            VYR_CS_REDUCE(b, W3, 5)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 51)
            VYR_CS_BLACKS_SCALE(g, 6)
            VYR_CS_BLACKS_ADD(b, 0.04)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 W01(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.2)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 0.4)).r;\n"
    "    c = ColorSelect(c);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.6)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.8)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(W01);
