// Saturation: saturation raised by the layer's sub-filter value (70: 0.7); no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xgl.h"

// The Saturation filter's shader texts.
const char* g_szSaturationFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szSaturationFilter_BaseFSCode = "";
// p = fSaturationParam: above 0 the saturation is raised (towards full for p near 1), else each
// channel moves away from the lightness by p. Colours with two channels (nearly) equal are kept.
const char* g_szSaturationFilter_FSCode =
    VYR_FS_DIRECT_DECLS_IMAGE
    "uniform float fSaturationParam;\n"
    "vec4 Saturation(vec4 colour, float p)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    if (!(abs(c.r - c.g) > 0.00001 && abs(c.r - c.b) > 0.00001 && abs(c.g - c.b) > 0.00001))\n"
    "        return colour;\n"
    "    float lo = min(min(c.r, c.g), c.b);\n"
    "    float hi = max(max(c.r, c.g), c.b);\n"
    "    float d = hi - lo;\n"
    "    float s2 = hi + lo;\n"
    "    float L = s2 / 2.0;\n"
    "    if (L > 0.5)\n"
    "        s2 = 2.0 - s2;\n"
    "    float S = d / s2;\n"
    "    float k;\n"
    "    if (p > 0.0) {\n"
    "        float t = p + S;\n"
    "        if (t > 1.0)\n"
    "            t = S;\n"
    "        else\n"
    "            t = 1.0 - p;\n"
    "        k = 1.0 / t - 1.0;\n"
    "    } else {\n"
    "        k = p;\n"
    "    }\n"
    "    return vec4(clamp(c + (c - L) * k, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN_ARG(Saturation, fSaturationParam);

// Saturation: the renderer's descriptor, its hooks and the filter shell.
// "fSaturationParam" = the layer's sub-filter value / 100 (70 from the F70 shell: 0.7).
static void Saturation_SetUniforms(CXTempFboRender*, unsigned int hProgram, const _tag_XIRender_LayerInfo* pLayer) {
    const float fParam = (float)pLayer->dwFilterID * 0.01f;
    glUniform1f(glGetUniformLocation(hProgram, "fSaturationParam"), fParam);
}

static constexpr _tag_XTempFboDesc s_sSaturationDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXSaturationRender", &g_szSaturationFilter_VSCode, &g_szSaturationFilter_FSCode);
    d.pfnSetUniforms = Saturation_SetUniforms;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXSaturationRender, s_sSaturationDesc)
VYR_DEFINE_FILTER_SHELL(Saturation);
