// Coolchildren's shader texts.
#include "filters/colour/xcoolchildren.h"
#include "filters/common/xshadertexts.h"

// Runs the colour through the input curve rows, ColorSelect, the lighten-and-contrast rows, a
// vignette step and the shared level row, in that order. Rows 0 to 5 serve one channel each, while
// row 6 serves all three. The output alpha is 1.
const char* g_szCoolchildrenFilter_VSCode = VYR_VS_COMMON;
const char* g_szCoolchildrenFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// The lookup helper takes a row number and divides by 6, the last row's index: row 3 is read at
// 0.5, and 0.5 * 7 = 3.5 falls inside it. In the vignette, d = 128 gives the factor 512 / 512 = 1,
// so the darkening starts without a step; the factor reaches 0 near d = 852, and max holds it
// there.
const char* g_szCoolchildrenFilter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 300)
            VYR_CS_FLOOR_REDUCE(g, W1, 300)
            VYR_CS_ADD(b, W1, 1.0)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_FLOOR_REDUCE(r, W2, 50)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, 80)
            VYR_CS_REDUCE(g, W1, 50)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT(g, 20)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 100)
            VYR_CS_BLACKS_SCALE(g, 100)
            VYR_CS_BLACKS_SCALE(b, 100)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "float lookup(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(clamp(v, 0.0, 1.0), row / 6.0)).r;\n"
    "}\n"
    "vec4 Coolchildren(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(lookup(colour.r, 0.0), lookup(colour.g, 1.0), lookup(colour.b, 2.0));\n"
    "    c = ColorSelect(c);\n"
    "    c = vec3(lookup(c.r, 3.0), lookup(c.g, 4.0), lookup(c.b, 5.0));\n"
    // Vignette on the 0..255 scale: (W, H, strength) = u_effectParam.xyz.
    "    vec3 v = c * 255.0;\n"
    "    float dx = coord.x * u_effectParam.x - u_effectParam.x / 2.0;\n"
    "    float dy = coord.y * u_effectParam.y - u_effectParam.y / 2.0;\n"
    "    float d = (dx * dx + dy * dy) * u_effectParam.z;\n"
    "    if (d > 128.0) {\n"
    "        d = max(0.0, 512.0 - (d - 128.0) * (d - 128.0) / 1024.0);\n"
    "        v = clamp(d * v / 512.0, 0.0, 255.0);\n"
    "    }\n"
    "    c = v / 255.0;\n"
    "    c = vec3(lookup(c.r, 6.0), lookup(c.g, 6.0), lookup(c.b, 6.0));\n"
    "    return vec4(c, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(Coolchildren);
