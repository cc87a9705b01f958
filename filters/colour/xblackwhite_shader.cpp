// BlackWhite's shader texts.
#include "filters/colour/xblackwhite.h"
#include "filters/common/xshadertexts.h"

const char* g_szBlackWhiteFilter_VSCode = VYR_VS_COMMON;
const char* g_szBlackWhiteFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// The weights add up to 1, so grey stays within 0 to 1 as a table coordinate; pure red looks up
// 0.299. The table's only row is read at 0.0.
const char* g_szBlackWhiteFilter_FSCode =
    "vec4 BlackWhite(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float grey = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;\n"
    "    float t = texture2D(sampler2DEffectTable, vec2(grey, 0.0)).r;\n"
    "    return vec4(t, t, t, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(BlackWhite);
