// SoftLight: the renderer's descriptor, its hook and the filter shell.
#include "filters/direct/xsoftlight.h"
#include "filters/filter_list.h"
#include "gltoolkit/xgl.h"

// "u_effectParam" = (render width, render height, 0, 0.6): the x and y are the picture's extent
// in pixels along which the three overlays run as gradients from their corners.
static void SoftLight_SetUniforms(CXTempFboRender* pRender, unsigned int hProgram, const _tag_XIRender_LayerInfo*) {
    const __tag_XSize size = pRender->GetRenderSize();
    glUniform4f(glGetUniformLocation(hProgram, "u_effectParam"), (float)size.lWidth, (float)size.lHeight, 0.0f, 0.6f);
}

static constexpr _tag_XTempFboDesc s_sSoftLightDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXSoftLightRender", &g_szSoftLightFilter_VSCode, &g_szSoftLightFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XSOFTLIGHT_TABLE_ROWS, 0, XSoftLight_BuildTableRows);
    d.pfnSetUniforms = SoftLight_SetUniforms;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXSoftLightRender, s_sSoftLightDesc)
VYR_DEFINE_FILTER_SHELL(SoftLight);
