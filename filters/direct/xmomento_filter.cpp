// Momento: the renderer's descriptor and the filter shell.
#include "filters/direct/xmomento.h"
#include "filters/filter_list.h"

// Fixes at compile time the shader texts and the single lookup table that the renderer defined
// below draws with.
static constexpr _tag_XTempFboDesc s_sMomentoDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXMomentoRender", &g_szMomentoFilter_VSCode, &g_szMomentoFilter_FSCode);
    // No work bytes are asked for, since the row builder ignores pWork.
    XTempFboDesc_AddTable(&d, "vTable1", 1, XMOMENTO_TABLE_ROWS, 0, XMomento_BuildTableRows, "table1");
    d.bCreateCostTime = 1;
    d.bTableFinishedTrace = 1;
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER;
    d.lTableNoMemoryResult = -1;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXMomentoRender, s_sMomentoDesc)
VYR_DEFINE_FILTER_SHELL(Momento);
