// Vintagebreeze: the renderer's descriptor and the filter shell.
#include "filters/direct/xvintagebreeze.h"
#include "filters/filter_list.h"

// Describes a renderer that runs on its program alone: no table is added because the fragment text
// computes its tone curve itself, segment by segment.
static constexpr _tag_XTempFboDesc s_sVintagebreezeDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXVintagebreezeRender", &g_szVintagebreezeFilter_VSCode, &g_szVintagebreezeFilter_FSCode);
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER_COUNT;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXVintagebreezeRender, s_sVintagebreezeDesc)
VYR_DEFINE_FILTER_SHELL(Vintagebreeze);
