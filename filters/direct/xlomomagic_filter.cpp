// Lomomagic: the renderer's descriptor and the filter shell.
#include "filters/direct/xlomomagic.h"
#include "filters/filter_list.h"

static constexpr _tag_XTempFboDesc s_sLomomagicDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXLomomagicRender", &g_szLomomagicFilter_VSCode,
                                            &g_szLomomagicFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XLOMOMAGIC_TABLE_ROWS, XLOMOMAGIC_WORK_BYTES,
                          XLomomagic_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXLomomagicRender, s_sLomomagicDesc)
VYR_DEFINE_FILTER_SHELL(Lomomagic);
