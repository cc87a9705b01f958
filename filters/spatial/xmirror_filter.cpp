// Mirror: the renderer's descriptor, its constant block and the filter shell.
#include "filters/spatial/xmirror.h"

#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Feeds the mirror shader from one shared block, m_sConstants. The one-argument SetProp forwards
// to the three-argument one, which stores the size and lets XMirror_FillConstants work out axis,
// sum and mode; GetProp copies out what the last call left there. The descriptor names no table
// builder.
static const _tag_XProgramTableDesc s_sMirrorDesc = {
    "CXMirrorRender",
    &g_szMirrorFilter_VSCode,
    &g_szMirrorFilter_BaseFSCode,
    &g_szMirrorFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    nullptr,  // filled by SetProp
    0,
};

CXMirrorRender::CXMirrorRender() : CXProgramTableRender(&s_sMirrorDesc) {}
CXMirrorRender::~CXMirrorRender() {}

// Replaces any angle and mode that an earlier three-argument call left in m_sConstants.
XRESULT CXMirrorRender::SetProp(_tag_XEffect_Prop_Param prop) { return SetProp(prop, 0, 0); }

XRESULT CXMirrorRender::SetProp(_tag_XEffect_Prop_Param size, int nAngle, int nMode) {
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXMirrorRender::SetProp(): angle = %ld", (long)nAngle);
    m_sProp = size;
    XMirror_FillConstants(size.lWidth, size.lHeight, nAngle, nMode, &m_sConstants);
    XOS_Trace(XFILTER_TRACE_TAG, "CXMirrorRender::SetProp()");
    return XERR_NONE;
}

XRESULT CXMirrorRender::GetProp(_tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    XOS_Trace(XFILTER_TRACE_TAG, "CXMirrorRender::GetProp()");
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Mirror);
