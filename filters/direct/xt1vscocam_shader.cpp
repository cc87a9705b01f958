// T1VSCocam's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xt1vscocam.h"

const char* g_szT1VSCocamFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szT1VSCocamFilter_BaseFSCode = "";
// Row k of the eleven-row table is read at y = k / 10.
const char* g_szT1VSCocamFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    VYR_GLSL_SATURATION_VEC3
    "float overlayPixel4(float front, float back, float opacity)\n"
    "{\n"
    "    float c;\n"
    "    if (back < 0.5)\n"
    "        c = 2.0 * front * back;\n"
    "    else\n"
    "        c = 1.0 - 2.0 * (1.0 - front) * (1.0 - back);\n"
    "    return clamp(opacity * c + (1.0 - opacity) * back, 0.0, 1.0);\n"
    "}\n"
    "float row(float x, float y)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(x, y)).r;\n"
    "}\n"
    "vec4 func(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(row(colour.r, 0.1), row(colour.g, 0.2), row(colour.b, 0.3));\n"
    "    c = vec3(row(c.r, 0.0), row(c.g, 0.0), row(c.b, 0.0));\n"
    "    c = vec3(row(c.r, 0.4), row(c.g, 0.5), row(c.b, 0.6));\n"
    "    c = vec3(overlayPixel4(0.596078431372549, c.r, 0.2), overlayPixel4(0.517647058823529, c.g, 0.2),\n"
    "             overlayPixel4(0.341176470588235, c.b, 0.2));\n"
    "    c = Saturation(c, -0.25);\n"
    "    c = vec3(row(c.r, 0.8), row(c.g, 0.9), row(c.b, 1.0));\n"
    "    c = Saturation(c, -0.02);\n"
    "    c = vec3(row(c.r, 0.7), row(c.g, 0.7), row(c.b, 0.7));\n"
    // Half the graded colour, half the picture.
    "    return vec4(clamp(c * 0.5 + colour.rgb * 0.5, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(func);
