// TIce: the renderer's descriptor and the filter shell.
#include "filters/direct/xtice.h"
#include "filters/filter_list.h"

static constexpr _tag_XTempFboDesc s_sTIceDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXTIceRender", &g_szTIceFilter_VSCode, &g_szTIceFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XTICE_TABLE_ROWS, 0, XTIce_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXTIceRender, s_sTIceDesc)
VYR_DEFINE_FILTER_SHELL(TIce);
