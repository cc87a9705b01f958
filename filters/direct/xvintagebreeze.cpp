// Vintagebreeze: grey screened back with the picture, an exclusion tint, selective colour and a curve; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Vintagebreeze's shader texts.
const char* g_szVintagebreezeFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szVintagebreezeFilter_BaseFSCode = "";
const char* g_szVintagebreezeFilter_FSCode =
    VYR_FS_DIRECT_DECLS_IMAGE
    VYR_GLSL_SATURATION
    VYR_GLSL_SCREEN_PIXEL
    VYR_GLSL_SPLINE_SEGMENT
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(r, W1, 50)
            VYR_CS_REDUCE(g, W1, 50)
            VYR_CS_REDUCE(b, W1, 50)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_REDUCE(r, W3, 13)
            VYR_CS_REDUCE(g, W3, 13)
            VYR_CS_REDUCE(b, W3, 1)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(g, 49)
            VYR_CS_BLACKS_SCALE(b, 14)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE_255
    // Exclusion of the mask m over c (0..255) at opacity alpha / 255, then k of it over c.
    "vec3 MExclusion(vec3 c, vec3 m, float alpha, float k)\n"
    "{\n"
    "    float a = alpha / 255.0;\n"
    "    vec3 e = (m + c) - m * c / 128.0;\n"
    "    e = clamp(e * a + c * (1.0 - a), 0.0, 255.0);\n"
    "    return clamp(k * e + (1.0 - k) * c, 0.0, 255.0);\n"
    "}\n"
    // The tone curve through (0, 0), (127, 128), (178, 215), (229, 255), 255 from 229 up.
    "float Curve4(float x)\n"
    "{\n"
    "    float f;\n"
    "    if (x < 127.0)\n"
    "        f = SplineSegment(x, 0.0, 1.0078740, 127.0, 0.0, 0.016228411);\n"
    "    else if (x < 178.0)\n"
    "        f = SplineSegment(x - 127.0, 128.0, 1.7058823, 51.0, 0.016228411, -0.031162061);\n"
    "    else if (x < 229.0)\n"
    "        f = SplineSegment(x - 178.0, 215.0, 0.78431374, 51.0, -0.031162061, 0.0);\n"
    "    else\n"
    "        f = 255.0;\n"
    "    return clamp(f, 0.0, 255.0);\n"
    "}\n"
    "vec4 vintagebreeze(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 t = clamp(colour.rgb * 255.0, 0.0, 255.0);\n"
    // Grey first (every channel becomes (min + max) / 2), then the picture screened back over it.
    "    vec4 c = clamp(Saturation(colour, -1.0) * 255.0, 0.0, 255.0);\n"
    "    vec3 s = screenPixel(t, c.rgb);\n"
    "    s = clamp(0.8 * s + 0.2 * t, 0.0, 255.0);\n"
    "    s = MExclusion(s, vec3(101.0, 69.0, 106.0), 255.0, 0.45);\n"
    "    s = ColorSelect(s);\n"
    "    s = vec3(Curve4(s.r), Curve4(s.g), Curve4(s.b));\n"
    "    return vec4(clamp(s / 255.0, 0.0, 1.0), clamp(c.a / 255.0, 0.0, 1.0));\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(vintagebreeze);

// Vintagebreeze: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sVintagebreezeDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXVintagebreezeRender", &g_szVintagebreezeFilter_VSCode, &g_szVintagebreezeFilter_FSCode);
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER_COUNT;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXVintagebreezeRender, s_sVintagebreezeDesc)
VYR_DEFINE_FILTER_SHELL(Vintagebreeze);
