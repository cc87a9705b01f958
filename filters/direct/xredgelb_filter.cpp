// RedGelb: the renderer's descriptor, its curve function and the filter shell.
#include "filters/direct/xredgelb.h"
#include "filters/filter_list.h"

static constexpr _tag_XTempFboDesc s_sRedGelbDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXRedGelbRender", &g_szRedGelbFilter_VSCode, &g_szRedGelbFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XREDGELB_TABLE_ROWS, 0, XRedGelb_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXRedGelbRender, s_sRedGelbDesc)

long CXRedGelbRender::MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs, int lCount,
                                        unsigned char* pTable) {
    return XRedGelb_MCreateCurveTable(pXs, pYs, lCount, pTable);
}

VYR_DEFINE_FILTER_SHELL(RedGelb);
