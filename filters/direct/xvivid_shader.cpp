// Vivid's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xvivid.h"

const char* g_szVividFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szVividFilter_BaseFSCode = "";
const char* g_szVividFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    "vec4 Vivid(vec4 colour, vec2 coord)\n"
    "{\n"
    "    return vec4(texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(colour.g, 0.0)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(Vivid);
