// VintageC's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xvintagec.h"

const char* g_szVintageCFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szVintageCFilter_BaseFSCode = "";
// The selective colour's group percentages are vectors (red, green, blue); a fraction k is the
// percentage times -0.01. Its whites lift of red and blue is taken off the delta.
const char* g_szVintageCFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
    "    const vec3 yellows = vec3(10.0, 4.0, -8.0);\n"
    "    const vec3 blues = vec3(7.0, 62.0, -12.0);\n"
    "    const vec3 whites = vec3(15.0, -12.0, 32.0);\n"
    "    const vec3 neutrals = vec3(-6.0, -10.0, -15.0);\n"
    "    const vec3 blacks = vec3(7.0, 43.0, 45.0);\n"
        VYR_CS_GROUP(isYellows)
            VYR_CS_REDUCE(r, W2, yellows.x)
            VYR_CS_REDUCE(g, W2, yellows.y)
            VYR_CS_ADD(b, W2, yellows.z * -0.01)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, blues.x)
            VYR_CS_REDUCE(g, W1, blues.y)
            VYR_CS_ADD(b, W1, blues.z * -0.01)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT_SUBTRACT(r, whites.x)
            VYR_CS_WHITES_ADD(g, whites.y * -0.01)
            VYR_CS_WHITES_LIFT_SUBTRACT(b, whites.z)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, neutrals.x * -0.01)
            VYR_CS_ADD(g, W3, neutrals.y * -0.01)
            VYR_CS_ADD(b, W3, neutrals.z * -0.01)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, blacks.x)
            VYR_CS_BLACKS_SCALE(g, blacks.y)
            VYR_CS_BLACKS_SCALE(b, blacks.z)
        VYR_CS_END
    "    return c + delta;\n"
    "}\n"
    "float row(float x, float y)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(x, y)).r;\n"
    "}\n"
    "vec4 vintagec(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(row(colour.r, 0.0), row(colour.g, 0.0), row(colour.b, 0.0));\n"
    // The warm layer (243, 211, 165) at 25 percent.
    "    c = clamp(c * 0.75 + vec3(243.0, 211.0, 165.0) * 0.0039215686 * 0.25, 0.0, 1.0);\n"
    "    c = vec3(row(c.r, 0.25), row(c.g, 0.5), row(c.b, 0.75));\n"
    "    c = vec3(row(c.r, 1.0), row(c.g, 1.0), row(c.b, 1.0));\n"
    "    c = clamp(floor(c * 255.0), 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    "    return vec4(clamp(c * 0.0039215686, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(vintagec);
