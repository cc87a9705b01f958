// LomoMagicSoft's shader texts.
#include "filters/colour/xlomomagicsoft.h"
#include "filters/common/xshadertexts.h"

// Supplies LomoMagicSoft's GLSL. The whole grade lies in the table, so the colour text makes one
// lookup per channel, never mixes channels and passes alpha through; a change of look belongs in
// the row builder.
const char* g_szLomoMagicSoftFilter_VSCode = VYR_VS_COMMON;
const char* g_szLomoMagicSoftFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szLomoMagicSoftFilter_FSCode =
    "vec4 LomoMagicSoft(vec4 colour)\n"
    "{\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    VYR_FS_MAIN_COLOUR(LomoMagicSoft);
