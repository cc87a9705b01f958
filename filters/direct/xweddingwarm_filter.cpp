// WeddingWarm: the renderer's descriptor and the filter shell.
#include "filters/direct/xweddingwarm.h"
#include "filters/filter_list.h"

static constexpr _tag_XTempFboDesc s_sWeddingWarmDesc = [] {
    _tag_XTempFboDesc d =
        XTempFboDesc_Make("CXWeddingWarmRender", &g_szWeddingWarmFilter_VSCode, &g_szWeddingWarmFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XWEDDINGWARM_TABLE_ROWS, 0, XWeddingWarm_BuildTableRows);
    // (1/384, 1/216, 0, 0.6): only x is read, the blur tap spacing.
    XTempFboDesc_SetEffectParam(&d, 0.0026041667f, 0.0046296297f, 0.0f, 0.6f);
    d.szBeginTrace = "==>CXWeddingWarmRender::BeginRender(): finished, costTime=%ldms";
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXWeddingWarmRender, s_sWeddingWarmDesc)
VYR_DEFINE_FILTER_SHELL(WeddingWarm);
