// Vintage's shader texts.
#include "filters/colour/xvintage.h"
#include "filters/common/xshadertexts.h"

// Replaces each channel by one lookup in its own table row and keeps the input's alpha.
const char* g_szVintageFilter_VSCode = VYR_VS_COMMON;
const char* g_szVintageFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// The three rows are read at 0, 0.5 and 1; 0.5 * 3 = 1.5 falls in row 1, green.
const char* g_szVintageFilter_FSCode =
    "vec4 Vintage(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Vintage);
