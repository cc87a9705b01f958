// Saturation: the renderer's descriptor, its hooks and the filter shell.
#include "filters/direct/xsaturation.h"
#include "filters/filter_list.h"
#include "gltoolkit/xgl.h"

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
