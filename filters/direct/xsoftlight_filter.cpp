// SoftLight: the renderer's descriptor and the filter shell.
#include "filters/direct/xsoftlight.h"
#include "filters/filter_list.h"

static constexpr _tag_XTempFboDesc s_sSoftLightDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXSoftLightRender", &g_szSoftLightFilter_VSCode, &g_szSoftLightFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XSOFTLIGHT_TABLE_ROWS, 0, XSoftLight_BuildTableRows);
    // The overlays' extent: 0 x 0, with which each overlay blends its colour uniformly.
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXSoftLightRender, s_sSoftLightDesc)
VYR_DEFINE_FILTER_SHELL(SoftLight);
