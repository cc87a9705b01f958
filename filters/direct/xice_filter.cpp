// Ice: the renderer's descriptor and the filter shell.
#include "filters/direct/xice.h"
#include "filters/filter_list.h"

static constexpr _tag_XTempFboDesc s_sIceDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXIceRender", &g_szIceFilter_VSCode, &g_szIceFilter_FSCode);
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXIceRender, s_sIceDesc)
VYR_DEFINE_FILTER_SHELL(Ice);
