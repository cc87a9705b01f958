// Orlith: a grey-driven screen mask, quadratic curves, soft lights and selective colour; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Orlith's shader texts.
const char* g_szOrlithFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szOrlithFilter_BaseFSCode = "";
// On the 0..255 scale.
const char* g_szOrlithFilter_FSCode =
    VYR_FS_DIRECT_DECLS_IMAGE
    VYR_GLSL_SCREEN_PIXEL
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 1)
            VYR_CS_REDUCE(b, W1, 100)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_ADD(r, W2, 0.1)
            VYR_CS_ADD(b, W2, 1)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.03)
            VYR_CS_REDUCE(b, W3, 17)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE_255
    // Soft light of the front F over the back B.
    "float softPixel(float F, float B)\n"
    "{\n"
    "    float A = F / 255.0;\n"
    "    float b = B / 255.0;\n"
    "    if (F <= 128.0)\n"
    "        return clamp(((2.0 * A - 1.0) * (b - b * b) + b) * 255.0, 0.0, 255.0);\n"
    "    return clamp(((2.0 * A - 1.0) * (sqrt(b) - b) + b) * 255.0, 0.0, 255.0);\n"
    "}\n"
    // Normal blend of F over B at opacity alphaF / 255, then k of it over B.
    "float normalPixel(float F, float B, float alphaF, float k)\n"
    "{\n"
    "    float a = alphaF / 255.0;\n"
    "    return clamp(k * (a * F + (1.0 - a) * B) + (1.0 - k) * B, 0.0, 255.0);\n"
    "}\n"
    "float softPixel4(float F, float B, float alphaF, float k)\n"
    "{\n"
    "    return normalPixel(softPixel(F, B), B, alphaF, k);\n"
    "}\n"
    "vec4 orlith(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec4 c = clamp(colour * 255.0, 0.0, 255.0);\n"
    "    vec3 t = c.rgb;\n"
    // The mask runs from (52, 6, 79) for black to (149, 132, 136) with the grey of the colour.
    "    float gray = clamp((77.0 * c.r + 150.0 * c.g + 29.0 * c.b + 128.0) / 256.0, 0.0, 255.0);\n"
    "    vec3 mask;\n"
    "    if (gray < 255.0)\n"
    "        mask = clamp(vec3(52.0, 6.0, 79.0) + (vec3(149.0, 132.0, 136.0) - vec3(52.0, 6.0, 79.0)) * gray / 255.0,\n"
    "                     0.0, 255.0);\n"
    "    else\n"
    "        mask = vec3(gray);\n"
    "    vec3 s = screenPixel(c.rgb, mask);\n"
    "    s.r = clamp(0.00266 * s.r * s.r + 0.32127 * s.r, 0.0, 255.0);\n"
    "    s.g = clamp(0.00081 * s.g * s.g + 0.79244 * s.g, 0.0, 255.0);\n"
    "    s.b = clamp(0.00265 * s.b * s.b + 0.3254 * s.b, 0.0, 255.0);\n"
    "    s = clamp(-0.0020875 * s * s + 1.53232 * s, 0.0, 255.0);\n"
    "    s = vec3(softPixel4(242.0, s.r, 255.0, 0.55), softPixel4(242.0, s.g, 255.0, 0.55),\n"
    "             softPixel4(242.0, s.b, 255.0, 0.55));\n"
    // The picture itself as the soft light's front.
    "    s = vec3(softPixel(t.r, s.r), softPixel(t.g, s.g), softPixel(t.b, s.b));\n"
    "    s = ColorSelect(s);\n"
    "    return vec4(clamp(s / 255.0, 0.0, 1.0), clamp(c.a / 255.0, 0.0, 1.0));\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(orlith);

// Orlith: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sOrlithDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXOrlithRender", &g_szOrlithFilter_VSCode, &g_szOrlithFilter_FSCode);
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER_COUNT;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXOrlithRender, s_sOrlithDesc)
VYR_DEFINE_FILTER_SHELL(Orlith);
