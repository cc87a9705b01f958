// ColorOverlay: the renderer's descriptor and the filter shell.
#include "filters/direct/xcoloroverlay.h"
#include "filters/filter_list.h"

// Builds the renderer's descriptor at compile time from the addresses of the shader text pointers;
// the texts behind them are read later.
static constexpr _tag_XTempFboDesc s_sColorOverlayDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXColorOverlayRender", &g_szColorOverlayFilter_VSCode, &g_szColorOverlayFilter_FSCode);
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXColorOverlayRender, s_sColorOverlayDesc)
VYR_DEFINE_FILTER_SHELL(ColorOverlay);
