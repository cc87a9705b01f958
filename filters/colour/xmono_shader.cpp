// Mono's shader texts.
#include "filters/colour/xmono.h"
#include "filters/common/xshadertexts.h"

// Supplies Mono's GLSL: the colour is reduced to one grey, which is looked up in three rows, so
// the tint comes only from the differences between those rows.
const char* g_szMonoFilter_VSCode = VYR_VS_COMMON;
const char* g_szMonoFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// The weights add up to 1, so white reads the rows at 1.0.
const char* g_szMonoFilter_FSCode =
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    float grey = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(grey, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(grey, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(grey, 1.0)).r;\n"
    "    return vec4(r, g, b, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(func);
