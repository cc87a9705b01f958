// Colour: the renderer's descriptor and the filter shell.
#include "filters/direct/xcolour.h"
#include "filters/filter_list.h"

// Builds the descriptor at compile time; the shader looks its result up in vTable1, whose row
// XColour_BuildTableRows fills, so the name given here must match the sampler in the fragment
// text.
static constexpr _tag_XTempFboDesc s_sColourDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXColourRender", &g_szColourFilter_VSCode, &g_szColourFilter_FSCode);
    XTempFboDesc_AddTable(&d, "vTable1", 1, XCOLOUR_TABLE_ROWS, 0, XColour_BuildTableRows, "table3");
    d.bCreateCostTime = 1;
    d.bTableFinishedTrace = 1;
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXColourRender, s_sColourDesc)
VYR_DEFINE_FILTER_SHELL(Colour);
