// Vivid: the renderer's descriptor and the filter shell.
#include "filters/direct/xvivid.h"
#include "filters/filter_list.h"

// Builds the descriptor as a constant and hands it to the renderer macro; the table requests 0
// work bytes because XVivid_BuildTableRows ignores pWork.
static constexpr _tag_XTempFboDesc s_sVividDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXVividRender", &g_szVividFilter_VSCode, &g_szVividFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XVIVID_TABLE_ROWS, 0, XVivid_BuildTableRows);
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXVividRender, s_sVividDesc)
VYR_DEFINE_FILTER_SHELL(Vivid);
