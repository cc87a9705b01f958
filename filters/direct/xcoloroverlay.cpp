// ColorOverlay: the colour overlaid on itself, desaturated, a linear dodge and a soft light; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// ColorOverlay's shader texts.
const char* g_szColorOverlayFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szColorOverlayFilter_BaseFSCode = "";
const char* g_szColorOverlayFilter_FSCode =
    VYR_FS_DIRECT_DECLS_IMAGE
    VYR_GLSL_SATURATION
    VYR_GLSL_OVERLAY_PIXEL
    // Soft light of the front over the back (0..1, not clamped).
    "float softPixel(float front, float back)\n"
    "{\n"
    "    if (front < 0.5)\n"
    "        return (2.0 * front - 1.0) * (back - back * back) + back;\n"
    "    return (2.0 * front - 1.0) * (sqrt(back) - back) + back;\n"
    "}\n"
    "vec4 coloroverlay(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(overlayPixel(colour.r, colour.r), overlayPixel(colour.g, colour.g),\n"
    "                  overlayPixel(colour.b, colour.b));\n"
    "    c = Saturation(c, -0.3);\n"
    // Linear dodge with (191, 187, 152) at 20 percent.
    "    vec3 f = vec3(191.0, 187.0, 152.0) / 255.0;\n"
    "    c = min(vec3(1.0), 0.2 * f + c);\n"
    // Soft light with (137, 169, 154).
    "    vec3 s = vec3(137.0, 169.0, 154.0) / 255.0;\n"
    "    c = vec3(softPixel(s.r, c.r), softPixel(s.g, c.g), softPixel(s.b, c.b));\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(coloroverlay);

// ColorOverlay: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sColorOverlayDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXColorOverlayRender", &g_szColorOverlayFilter_VSCode, &g_szColorOverlayFilter_FSCode);
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXColorOverlayRender, s_sColorOverlayDesc)
VYR_DEFINE_FILTER_SHELL(ColorOverlay);
