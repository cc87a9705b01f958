// Suny's shader texts. With nearest sampling the 771-row table's row read at y is
// floor(771 * y): rows 0, 1 and 2 at y = 0, 0.0014 and 0.0027; the grey value (luma scaled by
// 255.33 / 771) then selects a row of each group.
#include "filters/colour/xsuny.h"
#include "filters/common/xshadertexts.h"

const char* g_szSunyFilter_VSCode = VYR_VS_COMMON;
const char* g_szSunyFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szSunyFilter_FSCode =
    "vec4 Suny(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0014)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0027)).r;\n"
    "    float grey = 0.09902 * c.r + 0.194396 * c.g + 0.037753 * c.b;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, grey + 0.003896)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, grey + 0.335065)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, grey + 0.667532)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Suny);
