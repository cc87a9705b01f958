// Cartoon: the renderer's descriptor, its constant block and the filter shell.
#include "filters/spatial/xcartoon.h"

#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Supplies the shared table renderer with the cartoon shader texts and a constant block. The
// descriptor points at the text pointers and declares no table, while the one-argument SetProp
// hands the fixed radius and threshold to the longer overload, which rewrites m_sConstants.
// GetProp copies that same block, so it shows the values of the latest SetProp.
static const _tag_XProgramTableDesc s_sCartoonDesc = {
    "CXCartoonRender",
    &g_szCartoonFilter_VSCode,
    &g_szCartoonFilter_BaseFSCode,
    &g_szCartoonFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    nullptr,  // filled by SetProp
    0,
};

CXCartoonRender::CXCartoonRender() : CXProgramTableRender(&s_sCartoonDesc) {}
CXCartoonRender::~CXCartoonRender() {}

XRESULT CXCartoonRender::SetProp(_tag_XEffect_Prop_Param prop) {
    return SetProp(prop, XCARTOON_RADIUS, XCARTOON_THRESHOLD);
}

XRESULT CXCartoonRender::SetProp(_tag_XEffect_Prop_Param size, long lRadius, long lThreshold) {
    m_sProp = size;
    XCartoon_FillConstants(size.lWidth, size.lHeight, lRadius, lThreshold, &m_sConstants);
    // With radius 5 and threshold 11 the trace prints effectParam=(121, 0.043137, 5, 3) to six
    // decimals, whatever the frame size.
    const float* e = m_sConstants.fEffectParam;
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXCartoonRender::SetProp(): size=(%ld, %ld), effectParam=(%f, %f, %f, %f)",
              size.lWidth, size.lHeight, e[0], e[1], e[2], e[3]);
    return XERR_NONE;
}

XRESULT CXCartoonRender::GetProp(_tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Cartoon);
