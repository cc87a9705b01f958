// Momento's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xmomento.h"

const char* g_szMomentoFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szMomentoFilter_BaseFSCode = "";
const char* g_szMomentoFilter_FSCode =
    VYR_FS_DIRECT_DECLS_VTABLE1
    "vec4 momento(vec4 colour, vec2 coord)\n"
    "{\n"
    // Colour balance: one power row per channel.
    "    vec3 c;\n"
    "    c.r = texture2D(vTable1, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(vTable1, vec2(colour.g, 0.25)).r;\n"
    "    c.b = texture2D(vTable1, vec2(colour.b, 0.5)).r;\n"
    // Soft light with the levels of each channel as the mask.
    "    vec3 f = vec3(texture2D(vTable1, vec2(c.r, 0.75)).r, texture2D(vTable1, vec2(c.g, 0.75)).r,\n"
    "                  texture2D(vTable1, vec2(c.b, 0.75)).r);\n"
    "    c = clamp((2.0 * f - 1.0) * (sqrt(c) - c) + c, 0.0, 1.0);\n"
    // Multiply with (255, 133, 117) at 17 percent.
    "    c = clamp(c * vec3(1.0, 0.5215686274509804, 0.4588235294117647) * 0.17 + c * 0.83, 0.0, 1.0);\n"
    "    c = vec3(texture2D(vTable1, vec2(c.r, 1.0)).r, texture2D(vTable1, vec2(c.g, 1.0)).r,\n"
    "             texture2D(vTable1, vec2(c.b, 1.0)).r);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(momento);
