// ChalkBoard: the renderer's descriptor and the filter shell.
#include "filters/direct/xchalkboard.h"
#include "filters/filter_list.h"

static constexpr _tag_XTempFboDesc s_sChalkBoardDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXChalkBoardRender", &g_szChalkBoardFilter_VSCode,
                                            &g_szChalkBoardFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XCHALKBOARD_TABLE_ROWS, 0, XChalkBoard_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXChalkBoardRender, s_sChalkBoardDesc)
VYR_DEFINE_FILTER_SHELL(ChalkBoard);
