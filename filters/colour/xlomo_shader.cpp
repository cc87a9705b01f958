// Lomo's shader texts.
#include "filters/colour/xlomo.h"
#include "filters/common/xshadertexts.h"

// Supplies Lomo's GLSL: the colour goes through LomoShiftHalfSaturation first, then each channel
// is looked up in its own row of the contrast table, and the input's alpha passes through.
const char* g_szLomoFilter_VSCode = VYR_VS_COMMON;
const char* g_szLomoFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// The row coordinate 0.5 is the middle of row 1 of 3, while 1.0 is the table's outer edge and
// needs edge clamping to stay in row 2.
const char* g_szLomoFilter_FSCode =
    VYR_GLSL_LOMO_SHIFT_HALF_SATURATION
    "vec4 Lomo(vec4 colour)\n"
    "{\n"
    "    vec3 c = LomoShiftHalfSaturation(colour.rgb);\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    VYR_FS_MAIN_COLOUR(Lomo);
