// VintageB: the renderer's descriptor and the filter shell.
#include "filters/direct/xvintageb.h"
#include "filters/filter_list.h"

static constexpr _tag_XTempFboDesc s_sVintageBDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXVintageBRender", &g_szVintageBFilter_VSCode, &g_szVintageBFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XVINTAGEB_TABLE_ROWS, XVINTAGEB_WORK_BYTES,
                          XVintageB_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXVintageBRender, s_sVintageBDesc)
VYR_DEFINE_FILTER_SHELL(VintageB);
