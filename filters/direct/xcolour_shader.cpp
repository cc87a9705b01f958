// Colour's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xcolour.h"

const char* g_szColourFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szColourFilter_BaseFSCode = "";
const char* g_szColourFilter_FSCode =
    VYR_FS_DIRECT_DECLS_VTABLE1
    // Hard light on the 0..255 scale: the multiply form per channel, the red channel screened.
    "vec3 HardLight(vec3 rgb, vec3 mask, float opacity)\n"
    "{\n"
    "    vec3 f = clamp(mask * rgb / 128.0, 0.0, 255.0);\n"
    "    f.r = clamp(255.0 - (255.0 - mask.r) * (255.0 - rgb.r) / 128.0, 0.0, 255.0);\n"
    "    return clamp(f * opacity + rgb * (1.0 - opacity), 0.0, 255.0);\n"
    "}\n"
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.76)
            VYR_CS_ADD(g, W1, 0.09)
            VYR_CS_ADD(b, W1, 0.19)
        VYR_CS_END
    "    return c + delta;\n"
    "}\n"
    VYR_GLSL_SATURATION_255
    "vec4 Colour(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = clamp(floor(colour.rgb * 255.0), 0.0, 255.0);\n"
    "    c = HardLight(c, vec3(242.0, 114.0, 0.0), 0.05);\n"
    "    c = clamp(max(c, vec3(16.0, 0.0, 173.0)) * 0.4 + c * 0.6, 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    "    c = Saturation(c, 0.27);\n"
    "    c = clamp(c * 0.0039215686, 0.0, 1.0);\n"
    "    float r = texture2D(vTable1, vec2(c.r, 0.0)).r;\n"
    "    float g = texture2D(vTable1, vec2(c.g, 0.0)).r;\n"
    "    float b = texture2D(vTable1, vec2(c.b, 0.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(Colour);
