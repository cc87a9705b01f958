// Sketch: the renderer's descriptor, its constant block and the filter shell.
#include "filters/spatial/xsketch.h"

#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Describes the sketch effect to the table-render base class as data: three shader texts and one
// table built by rows. The part that changes with the frame is the constant block, which SetProp
// recomputes and GetProp copies out.
static const _tag_XProgramTableDesc s_sSketchDesc = {
    "CXSketchRender",
    &g_szSketchFilter_VSCode,
    &g_szSketchFilter_BaseFSCode,
    &g_szSketchFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XSKETCH_TABLE_ROWS, 0, XSketch_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    nullptr,  // filled by SetProp
    0,
};

CXSketchRender::CXSketchRender() : CXProgramTableRender(&s_sSketchDesc), m_fRadius(5.0f) {}
CXSketchRender::~CXSketchRender() {}

XRESULT CXSketchRender::SetProp(_tag_XEffect_Prop_Param prop) { return SetProp(prop, XSKETCH_RADIUS); }

// The offsets are fractions of the size, so size and constants are replaced together: radius 5 on
// a 500 wide frame gives 0.01.
XRESULT CXSketchRender::SetProp(_tag_XEffect_Prop_Param size, int nRadius) {
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXSketchRender::SetProp(): r = %d", nRadius);
    m_sProp = size;
    XSketch_FillConstants(size.lWidth, size.lHeight, nRadius, &m_sConstants);
    return XERR_NONE;
}

XRESULT CXSketchRender::GetProp(_tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Sketch);
