// Classicalnostalgic's shader texts: the grade is computed in the shader alone, on the 0..255
// scale, from the constant block (x, y: brightness exponents, z: contrast, w: saturation).
#include "filters/colour/xclassicalnostalgic.h"
#include "filters/common/xshadertexts.h"

// Grades the colour on the 0..255 scale without a table. The base h is taken from the input colour
// before anything changes it. The working colour is then desaturated, tinted, passed through
// ColorSelect and BrightContrast, and mixed with h by VividLight last.
const char* g_szClassicalnostalgicFilter_VSCode = VYR_VS_COMMON;
const char* g_szClassicalnostalgicFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// With w = -409 each channel moves about 0.4 of the way to L, the mean of the largest and
// smallest: (200, 100, 50) has L = 125 and becomes about (170, 110, 80), then (166, 102, 58) after
// the tint. BrightContrast needs c within 0..255, since pow is undefined for a negative base. Its
// contrast step leaves 0, 128 and 255 in place; with z = 0.0009, 64 drops to about 60.3. In
// VividLight the + 1.0 keeps the divisor above zero, and the weights 205 and 51 add up to 256.
const char* g_szClassicalnostalgicFilter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(g, W1, 20)
            VYR_CS_ADD(b, W1, 0.3)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD(g, 1.0)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.55)
            VYR_CS_ADD(g, W3, 0.35)
            VYR_CS_ADD(b, W3, 0.35)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 100)
            VYR_CS_BLACKS_SCALE(g, 300)
            VYR_CS_BLACKS_ADD(b, 0.2)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE_255
    // Brightness, then contrast, of one channel.
    "float BrightContrast(float c)\n"
    "{\n"
    "    float l = clamp(255.0 * pow((255.0 - 255.0 * pow((255.0 - c) / 255.0, u_effectParam.x)) / 255.0,\n"
    "                                u_effectParam.y), 0.0, 255.0);\n"
    "    if (l <= 128.0)\n"
    "        return clamp(l + (l - 128.0) * l * u_effectParam.z, 0.0, 255.0);\n"
    "    return clamp(l + (l - 128.0) * (255.0 - l) * u_effectParam.z, 0.0, 255.0);\n"
    "}\n"
    // Vivid-light mix with the high-pass base h at 51/256.
    "float VividLight(float c, float h)\n"
    "{\n"
    "    if (h < 128.0)\n"
    "        return clamp((c * 205.0 + clamp(255.0 - 255.0 * (255.0 - c) / (2.0 * h + 1.0), 0.0, 255.0) * 51.0)\n"
    "                     / 256.0, 0.0, 255.0);\n"
    "    return clamp((c * 205.0 + clamp(255.0 * c / (2.0 * (255.0 - h) + 1.0), 0.0, 255.0) * 51.0) / 256.0,\n"
    "                 0.0, 255.0);\n"
    "}\n"
    "vec4 Classicalnostalgic(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = clamp(colour.rgb * 255.0, 0.0, 255.0);\n"
    "    vec3 h = clamp((c * 128.0 + clamp(floor(255.0 - c), 0.0, 255.0) * 128.0) / 256.0, 0.0, 255.0);\n"
    "    float L = (max(max(c.r, c.g), c.b) + min(min(c.r, c.g), c.b)) / 2.0;\n"
    "    c = clamp(c + (c - L) * u_effectParam.w / 1024.0, 0.0, 255.0);\n"
    "    c = clamp(c * vec3(250.0, 237.0, 185.0) / 256.0, 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    "    c = vec3(BrightContrast(c.r), BrightContrast(c.g), BrightContrast(c.b));\n"
    "    c = vec3(VividLight(c.r, h.r), VividLight(c.g, h.g), VividLight(c.b, h.b));\n"
    "    return vec4(c / 255.0, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(Classicalnostalgic);
