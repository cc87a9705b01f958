// N3vscocam's shader texts.
#include "filters/colour/xn3vscocam.h"
#include "filters/common/xshadertexts.h"

// Supplies N3vscocam's GLSL: one lookup per channel in rows 0, 1 and 2, with the input's alpha
// kept. The coordinate argument is not needed for the colour, since the look doesn't vary across
// the picture.
const char* g_szN3vscocamFilter_VSCode = VYR_VS_COMMON;
const char* g_szN3vscocamFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szN3vscocamFilter_FSCode =
    "vec4 N3vscocam(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(N3vscocam);
