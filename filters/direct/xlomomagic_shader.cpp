// Lomomagic's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xlomomagic.h"

const char* g_szLomomagicFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szLomomagicFilter_BaseFSCode = "";
const char* g_szLomomagicFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    "vec4 lomoMagic(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float R = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    float G = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    float B = texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r;\n"
    // The green mix reads the red value already mixed.
    "    float R2 = clamp(0.92 * R - 0.06 * G + 0.12 * B, 0.0, 1.0);\n"
    "    float G2 = clamp(0.1 * R2 + 0.94 * G + 0.14 * B - 0.1, 0.0, 1.0);\n"
    "    return vec4(R2, G2, B, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(lomoMagic);
