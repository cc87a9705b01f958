// VintageC: the renderer's descriptor and the filter shell.
#include "filters/direct/xvintagec.h"
#include "filters/filter_list.h"

static constexpr _tag_XTempFboDesc s_sVintageCDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXVintageCRender", &g_szVintageCFilter_VSCode, &g_szVintageCFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XVINTAGEC_TABLE_ROWS, XVINTAGEC_WORK_BYTES,
                          XVintageC_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    d.lTableNoMemoryResult = -1;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXVintageCRender, s_sVintageCDesc)
VYR_DEFINE_FILTER_SHELL(VintageC);
