// ChromeYellow's shader texts.
#include "filters/colour/xchromeyellow.h"
#include "filters/common/xshadertexts.h"

// Grades each pixel in three steps: a table row per channel, ColorSelect on the combined colour,
// then a second table row per channel. Alpha passes through func unchanged.
const char* g_szChromeYellowFilter_VSCode = VYR_VS_COMMON;
const char* g_szChromeYellowFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// Row k of six is read at k / 5: 0.6 * 6 = 3.6 falls in row 3, and 1.0 lies on the outer edge of
// row 5. The helpers stand before func because GLSL needs a function declared before its call.
const char* g_szChromeYellowFilter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(g, W2, 0.15)
            VYR_CS_REDUCE(b, W2, 8)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT(r, 12)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.05)
            VYR_CS_ADD(g, W3, 0.04)
            VYR_CS_ADD(b, W3, 0.06)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_ADD(b, 0.04)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "float lookup(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(clamp(v, 0.0, 1.0), row)).r;\n"
    "}\n"
    "vec4 func(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(lookup(colour.r, 0.0), lookup(colour.g, 0.2), lookup(colour.b, 0.4));\n"
    "    c = ColorSelect(c);\n"
    "    c = vec3(lookup(c.r, 0.6), lookup(c.g, 0.8), lookup(c.b, 1.0));\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(func);
