// Gourmet's shader texts: each channel through its row of the stretch table, then a light
// saturation boost.
#include "filters/spatial/xgourmet.h"
#include "filters/common/xshadertexts.h"

const char* g_szGourmetFilter_VSCode = VYR_VS_COMMON;
const char* g_szGourmetFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szGourmetFilter_FSCode =
    VYR_GLSL_SATURATION
    "vec4 w02(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec4 ret = colour;\n"
    "    ret.r = clamp(texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r, 0.0, 1.0);\n"
    "    ret.g = clamp(texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).g, 0.0, 1.0);\n"
    "    ret.b = clamp(texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).b, 0.0, 1.0);\n"
    "    return ret;\n"
    "}\n"
    VYR_FS_MAIN_SATURATION(w02);
