// Ice: desaturation, two spline curves and a cold overlay tint; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Ice's shader texts.
const char* g_szIceFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szIceFilter_BaseFSCode = "";
const char* g_szIceFilter_FSCode =
    VYR_FS_DIRECT_DECLS_IMAGE
    VYR_GLSL_SATURATION
    VYR_GLSL_ALPHA_PIXEL
    VYR_GLSL_SPLINE_SEGMENT
    // The tone curve through (0, 0), (76, 74), (129, 139), (199, 221), (255, 255).
    "float Curve1(float v)\n"
    "{\n"
    "    float x = clamp(v * 255.0, 0.0, 255.0);\n"
    "    float f;\n"
    "    if (x < 76.0)\n"
    "        f = SplineSegment(x, 0.0, 0.973684192, 76.0, 0.0, 0.00559261115);\n"
    "    else if (x < 129.0)\n"
    "        f = SplineSegment(x - 76.0, 74.0, 1.22641504, 53.0, 0.00559261115, 0.00138663058);\n"
    "    else if (x < 199.0)\n"
    "        f = SplineSegment(x - 129.0, 139.0, 1.17142856, 70.0, 0.00138663058, -0.0138205476);\n"
    "    else if (x < 255.0)\n"
    "        f = SplineSegment(x - 199.0, 221.0, 0.607142866, 56.0, -0.0138205476, 0.0);\n"
    "    else\n"
    "        f = 255.0;\n"
    "    return clamp(clamp(f, 0.0, 255.0) / 255.0, 0.0, 1.0);\n"
    "}\n"
    // The straight line through (0, 0) and (241, 255), 255 from 241 up.
    "float Curve2(float v)\n"
    "{\n"
    "    float x = clamp(v * 255.0, 0.0, 255.0);\n"
    "    float f;\n"
    "    if (x < 241.0)\n"
    "        f = SplineSegment(x, 0.0, 1.05809128, 241.0, 0.0, 0.0);\n"
    "    else\n"
    "        f = 255.0;\n"
    "    return clamp(clamp(f, 0.0, 255.0) / 255.0, 0.0, 1.0);\n"
    "}\n"
    "vec4 Ice(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = Saturation(colour.rgb, -0.49);\n"
    "    c.r = Curve2(c.r);\n"
    "    c = vec3(Curve1(c.r), Curve1(c.g), Curve1(c.b));\n"
    // The cold tint (94, 138, 238) overlaid at 61 percent.
    "    c = vec3(alphaPixel(94.0 / 255.0, c.r, 0.61), alphaPixel(138.0 / 255.0, c.g, 0.61),\n"
    "             alphaPixel(238.0 / 255.0, c.b, 0.61));\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(Ice);

// Ice: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sIceDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXIceRender", &g_szIceFilter_VSCode, &g_szIceFilter_FSCode);
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXIceRender, s_sIceDesc)
VYR_DEFINE_FILTER_SHELL(Ice);
