// Izakaya: the renderer's descriptor and the filter shell.
#include "filters/direct/xizakaya.h"
#include "filters/filter_list.h"

// Describes Izakaya's renderer as a compile-time constant: two shader texts and one five-row table
// on unit 1, filled by XIzakaya_BuildTableRows. The macros below define the renderer and the
// filter shell.
static constexpr _tag_XTempFboDesc s_sIzakayaDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXIzakayaRender", &g_szIzakayaFilter_VSCode, &g_szIzakayaFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XIZAKAYA_TABLE_ROWS, XIZAKAYA_WORK_BYTES,
                          XIzakaya_BuildTableRows);
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXIzakayaRender, s_sIzakayaDesc)
VYR_DEFINE_FILTER_SHELL(Izakaya);
