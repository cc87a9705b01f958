// JapanBackLight: the renderer (the template with its orientation step), its table hooks and the
// filter shell.
#include "filters/colour/xjapanbacklight.h"
#include "filters/colour/xoverlayimage.h"
#include "filters/filter_list.h"

// Table 0: the tone curve in the first row; table 1: the overlay picture.
static XRESULT JapanBackLight_Table0(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "backlight_256.data", XOVERLAY_NOUNS_PNG);
}
static XRESULT JapanBackLight_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "backlight_1024.data", XOVERLAY_NOUNS_PNG);
}

static const _tag_XProgramTableDesc s_sJapanBackLightDesc = {
    "CXJapanBackLightRender",
    &g_szJapanBackLightFilter_VSCode,
    &g_szJapanBackLightFilter_BaseFSCode,
    &g_szJapanBackLightFilter_FSCode,
    2,
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, JapanBackLight_Table0, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, JapanBackLight_Table1, nullptr, 0, nullptr, 0}},
    // No per-frame fill: SetProp fills the block when the GL resources are created, and
    // RenderLayer hands it to the pass.
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXJapanBackLightRender::CXJapanBackLightRender() : CXProgramTableRender(&s_sJapanBackLightDesc), m_bPropPending(0) {}
CXJapanBackLightRender::~CXJapanBackLightRender() {}

void CXJapanBackLightRender::TakeProp() {
    _tag_XEffect_Prop_Param prop;
    prop.lWidth = m_sizeRender.lWidth;
    prop.lHeight = m_sizeRender.lHeight;
    prop.lOrientation = m_pOutputFbo != nullptr ? m_pOutputFbo->lAuxParam0 : 0;
    SetProp(prop);
    m_bPropPending = IsRenderSizeValid() ? 0 : 1;
}

XRESULT CXJapanBackLightRender::CreateGlResource(_tag_XIRender_Param* p) {
    if (m_bReady) return CXProgramTableRender::CreateGlResource(p);  // traces the warning
    XRESULT res = CXProgramTableRender::CreateGlResource(p);
    if (res != XERR_NONE) return res;
    TakeProp();
    return XERR_NONE;
}

XRESULT CXJapanBackLightRender::BeginRender(_tag_XIRender_Param* p) {
    XRESULT res = CXProgramTableRender::BeginRender(p);
    if (res != XERR_NONE) return res;
    // Created before the output rectangle had a size: the fit needs one (0 x 0 would make the
    // overlay coordinate 0 / 0).
    if (m_bPropPending && IsRenderSizeValid()) TakeProp();
    return XERR_NONE;
}

XRESULT CXJapanBackLightRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    return RenderFilter(layer, &m_sConstants, &src, m_pOutputFbo);
}

XRESULT CXJapanBackLightRender::SetProp(_tag_XEffect_Prop_Param prop) {
    m_sProp = prop;
    XJapanBackLight_FillConstants(prop.lWidth, prop.lHeight, prop.lOrientation, &m_sConstants);
    return XERR_NONE;
}

XRESULT CXJapanBackLightRender::GetProp(_tag_XEffect_DefaultConstant* pConstants) {
    if (pConstants == nullptr) return XERR_INVALID_PARAM;
    *pConstants = m_sConstants;
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(JapanBackLight);
