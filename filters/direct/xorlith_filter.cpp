// Orlith: the renderer's descriptor and the filter shell.
#include "filters/direct/xorlith.h"
#include "filters/filter_list.h"

// Fixes at compile time a renderer that needs only its shader texts: the fragment code computes
// the colour without a lookup table.
static constexpr _tag_XTempFboDesc s_sOrlithDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXOrlithRender", &g_szOrlithFilter_VSCode, &g_szOrlithFilter_FSCode);
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER_COUNT;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXOrlithRender, s_sOrlithDesc)
VYR_DEFINE_FILTER_SHELL(Orlith);
