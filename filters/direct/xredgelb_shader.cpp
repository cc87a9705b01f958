// RedGelb's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xredgelb.h"

const char* g_szRedGelbFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szRedGelbFilter_BaseFSCode = "";
const char* g_szRedGelbFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    // Overlay of the mask m over the channel c at 40 percent.
    "float redgelbOverlay(float c, float m)\n"
    "{\n"
    "    if (c <= 0.5)\n"
    "        return 2.0 * c * m * 0.4 + c * 0.6;\n"
    "    return (1.0 - 2.0 * (1.0 - c) * (1.0 - m)) * 0.4 + c * 0.6;\n"
    "}\n"
    "vec4 redgelb(vec4 colour, vec2 coord)\n"
    "{\n"
    // The mask runs from (255, 230, 0) at the bottom to (200, 58, 0) at the top.
    "    float v = vFragTexcoord0.y;\n"
    "    vec3 m = vec3(clamp(((1.0 - v) * 55.0 + 200.0) * 0.0039215686, 0.0, 1.0),\n"
    "                  clamp(((1.0 - v) * 172.0 + 58.0) * 0.0039215686, 0.0, 1.0), 0.0);\n"
    "    vec3 c = vec3(redgelbOverlay(colour.r, m.r), redgelbOverlay(colour.g, m.g), redgelbOverlay(colour.b, m.b));\n"
    "    return vec4(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(redgelb);
