// Izakaya's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xizakaya.h"

// Holds the GLSL source of the Izakaya effect, whose fragment text relies on the five-row table
// built for the same filter. Each channel goes through row 0 and then row 1, the colour is
// desaturated, and red, green and blue then take rows 2, 3 and 4 respectively. Selective colour
// and the soft light follow on a 0..255 scale, and the result returns to 0..1 with alpha
// unchanged.
const char* g_szIzakayaFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szIzakayaFilter_BaseFSCode = "";
// The selective-colour groups must stay between the opening macro and the literal lines that
// return c + delta and close the function. Table rows 1 to 4 are read at their centres, (row +
// 0.5) / 5, so a change in the number of rows changes these coordinates too; row 0 is read at its
// edge, 0.0. In the soft light 0.0039215686 is 1 / 255. For a red of 63.75, f.r is 0.25, the root
// form gives 0.4353 or 111, and 111 * 0.12 + 63.75 * 0.88 = 69.42.
const char* g_szIzakayaFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    VYR_GLSL_SATURATION
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.22)
            VYR_CS_REDUCE(g, W1, 12)
            VYR_CS_REDUCE(b, W1, 14)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(r, W2, 0.63)
            VYR_CS_REDUCE(g, W2, 13)
            VYR_CS_REDUCE(b, W2, 17)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 75)
            VYR_CS_ADD(g, W1, 0.27)
            VYR_CS_FLOOR_REDUCE(b, W1, 88)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.69)
            VYR_CS_ADD(g, W3, 0.65)
            VYR_CS_ADD(b, W3, 0.41)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_ADD(r, 0.23)
            VYR_CS_BLACKS_ADD(g, 0.05)
            VYR_CS_BLACKS_SCALE(b, 29)
        VYR_CS_END
    "    return c + delta;\n"
    "}\n"
    "float IzakayaTable(float x, float y)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(x, y)).r;\n"
    "}\n"
    "vec4 izakaya(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c = vec3(IzakayaTable(c.r, 0.0), IzakayaTable(c.g, 0.0), IzakayaTable(c.b, 0.0));\n"
    "    c = vec3(IzakayaTable(c.r, 1.5 / 5.0), IzakayaTable(c.g, 1.5 / 5.0), IzakayaTable(c.b, 1.5 / 5.0));\n"
    "    c = Saturation(c, -0.18);\n"
    "    c = vec3(IzakayaTable(c.r, 2.5 / 5.0), IzakayaTable(c.g, 3.5 / 5.0), IzakayaTable(c.b, 4.5 / 5.0));\n"
    "    c = clamp(c * 255.0, 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    // A soft light with a warm colour at 12 percent: the root form for red (its colour is
    // above one half), the square form for green and blue.
    "    vec3 f = c * 0.0039215686;\n"
    "    vec3 s;\n"
    "    s.r = clamp(((2.0 * 0.87058824300765991 - 1.0) * (sqrt(f.r) - f.r) + f.r) * 255.0 * 0.12 + c.r * 0.88, 0.0, 255.0);\n"
    "    s.g = clamp(((2.0 * 0.41568627953529358 - 1.0) * (f.g - f.g * f.g) + f.g) * 255.0 * 0.12 + c.g * 0.88, 0.0, 255.0);\n"
    "    s.b = clamp(((2.0 * 0.050980392843484879 - 1.0) * (f.b - f.b * f.b) + f.b) * 255.0 * 0.12 + c.b * 0.88, 0.0, 255.0);\n"
    "    return vec4(clamp(s * 0.0039215686, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(izakaya);
