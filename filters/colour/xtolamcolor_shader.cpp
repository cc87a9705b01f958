// TolamColor's shader texts.
#include "filters/colour/xtolamcolor.h"
#include "filters/common/xshadertexts.h"

// Runs a pixel through the table rows in ascending order, with arithmetic steps in between. The
// tone curve and first level row come before the saturation cut, the second level row and the
// colour balance after it. Selective colour then works on the balanced result, and the contrast
// row closes the chain. Alpha passes through unchanged.
const char* g_szTolamColorFilter_VSCode = VYR_VS_COMMON;
const char* g_szTolamColorFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// tolamRow reads row r of nine at r / 8: 6 / 8 * 9 = 6.75 falls in row 6. The _255
// selective-colour macros go with channels scaled to 0..255, hence the multiplication before
// ColorSelect. Dividing by 256 afterwards puts value v at the start of texel v in a 256-wide row,
// so 255 still reaches the last one.
const char* g_szTolamColorFilter_FSCode =
    VYR_GLSL_SATURATION_LINEAR
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(r, W1, 34)
            VYR_CS_REDUCE(g, W1, 94)
            VYR_CS_REDUCE(b, W1, 57)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(r, W2, 1.0)
            VYR_CS_ADD(g, W2, 1.0)
            VYR_CS_ADD(b, W2, 1.0)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_ADD(r, W1, 1.0)
            VYR_CS_ADD(g, W1, 1.0)
            VYR_CS_ADD(b, W1, 1.0)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_ADD(r, W2, 0.21)
            VYR_CS_ADD(g, W2, 0.73)
            VYR_CS_ADD(b, W2, 0.69)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD(r, 0.02)
            VYR_CS_WHITES_ADD(g, 0.14)
            VYR_CS_WHITES_ADD(b, 0.01)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE_255
    "float tolamRow(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(v, row / 8.0)).r;\n"
    "}\n"
    "vec4 tolamcolor(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c = vec3(tolamRow(c.r, 0.0), tolamRow(c.g, 0.0), tolamRow(c.b, 0.0));\n"
    "    c = vec3(tolamRow(c.r, 1.0), tolamRow(c.g, 1.0), tolamRow(c.b, 1.0));\n"
    "    c = Saturation(c, -0.31);\n"
    "    c = vec3(tolamRow(c.r, 2.0), tolamRow(c.g, 2.0), tolamRow(c.b, 2.0));\n"
    "    c = vec3(tolamRow(c.r, 3.0), tolamRow(c.g, 4.0), tolamRow(c.b, 5.0));\n"
    "    c = clamp(c * 255.0, 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    "    c = clamp(c / 256.0, 0.0, 1.0);\n"
    "    c = vec3(tolamRow(c.r, 6.0), tolamRow(c.g, 6.0), tolamRow(c.b, 6.0));\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(tolamcolor);
