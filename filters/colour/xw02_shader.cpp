// W02's shader texts.
#include "filters/colour/xw02.h"
#include "filters/common/xshadertexts.h"

// Looks up red, green and blue in one shared tone row, adjusts the result in ColorSelect and
// returns it with the source alpha.
const char* g_szW02Filter_VSCode = VYR_VS_COMMON;
const char* g_szW02Filter_BaseFSCode = VYR_FS_BASE_COMMON;
// The table has a single row, so the second coordinate stays 0.0; a separate curve for a channel
// would need another row and new coordinates. ColorSelect receives the toned colour, so changing
// the curve also changes what its groups act on.
const char* g_szW02Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.11)
            VYR_CS_REDUCE(b, W1, 8)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 11)
            VYR_CS_ADD(g, W1, 0.22)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.08)
            VYR_CS_REDUCE(b, W3, 8)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 17)
            VYR_CS_BLACKS_ADD(g, 0.01)
            VYR_CS_BLACKS_SCALE(b, 16)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 w02(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 0.0)).r;\n"
    "    c = ColorSelect(c);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(w02);
