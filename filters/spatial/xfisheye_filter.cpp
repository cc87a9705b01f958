// Fisheye: the renderer's descriptor, its constant block and the filter shell.
#include "filters/spatial/xfisheye.h"

#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Connects the fisheye shader texts to the shared table renderer and refreshes their constants.
// The descriptor declares no table; the one-argument SetProp adds the fixed strength and calls the
// overload that stores the size and fills m_sConstants, which GetProp later copies out.
static const _tag_XProgramTableDesc s_sFisheyeDesc = {
    "CXFisheyeRender",
    &g_szFisheyeFilter_VSCode,
    &g_szFisheyeFilter_BaseFSCode,
    &g_szFisheyeFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    nullptr,  // filled by SetProp
    0,
};

CXFisheyeRender::CXFisheyeRender() : CXProgramTableRender(&s_sFisheyeDesc) {}
CXFisheyeRender::~CXFisheyeRender() {}

XRESULT CXFisheyeRender::SetProp(_tag_XEffect_Prop_Param prop) { return SetProp(prop, XFISHEYE_STRENGTH); }

XRESULT CXFisheyeRender::SetProp(_tag_XEffect_Prop_Param size, int nStrength) {
    m_sProp = size;
    // Only the frame's proportions reach the block, so 1920 x 1080 and 1280 x 720 give the same
    // constants.
    XFisheye_FillConstants(size.lWidth, size.lHeight, nStrength, &m_sConstants);
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXFisheyeRender::SetProp");
    return XERR_NONE;
}

XRESULT CXFisheyeRender::GetProp(_tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXFisheyeRender::GetProp");
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Fisheye);
