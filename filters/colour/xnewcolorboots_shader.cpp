// NewColorBoots's shader texts.
#include "filters/colour/xnewcolorboots.h"
#include "filters/common/xshadertexts.h"

// Adds some green and blue to colours whose largest channel is red, then sends all channels
// through row 0 and each result through the channel's own row 1, 2 or 3.
const char* g_szNewColorBootsFilter_VSCode = VYR_VS_COMMON;
const char* g_szNewColorBootsFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// W1 is the largest channel minus the middle one, so greys and ties with red get no change. For
// (200, 100, 50) it is 100: green gains 155 * 100 / 256 * 0.07, about 4.2, and blue 205 * 100 /
// 256 * 0.03, about 2.4.
const char* g_szNewColorBootsFilter_FSCode =
    "vec3 NewColorBootsRows(vec3 c, float r, float g, float b)\n"
    "{\n"
    "    return clamp(vec3(texture2D(sampler2DEffectTable, vec2(c.r, r)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.g, g)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.b, b)).r), 0.0, 1.0);\n"
    "}\n"
    "vec4 NewColorBoots(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 V = clamp(colour.rgb * 255.0, 0.0, 255.0);\n"
    "    float mx = max(max(V.r, V.g), V.b);\n"
    "    float mn = min(min(V.r, V.g), V.b);\n"
    "    vec3 delta = vec3(0.0);\n"
    // Reds: green and blue added by the primary weight.
    "    if (V.r == mx) {\n"
    "        float W1 = mx - (V.r + V.g + V.b - mn - mx);\n"
    "        delta = (255.0 - V) * W1 * 0.00390625 * vec3(0.0, 0.07, 0.03);\n"
    "    }\n"
    "    V = clamp(V + delta, 0.0, 255.0);\n"
    "    vec3 c = clamp(V * 0.00390625, 0.0, 1.0);\n"
    "    c = NewColorBootsRows(c, 0.0, 0.0, 0.0);\n"
    "    c = NewColorBootsRows(c, 0.25, 0.5, 0.75);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(NewColorBoots);
