// JapanBackLight: a tone curve (resource file "backlight_256.data") and an overlay picture
// screened over the frame ("backlight_1024.data"), turned by the orientation the output
// description's lAuxParam0 holds and fitted to the picture's aspect; alpha 1.
//
// The orientation and the render size are read when the GL resources are created (SetProp); a
// later change of either takes effect at the next creation. A render size still 0 x 0 at that
// moment (the output rectangle is often set only after the first effect was created) is taken,
// with the orientation, at the first frame that has one.
//
// JapanBackLight's constant block: the overlay map of an orientation and the image size the
// overlay vertex text fits the overlay to.
//
// Orientation o turns the overlay coordinate new_pose = (a0 u + a2 v + b0, a1 u + a3 v + b1)
// with a = u_assistEffParam2, b = u_assistEffParam3:
//   0: (u, v)            image size (w, h)
//   1: (v, 1 - u)        image size (h, w)
//   2: (1 - u, 1 - v)    image size (w, h)
//   3: (1 - v, u)        image size (h, w)
//   any other: (0, 0)    image size (w, h)
// u_effectParam.x is 1 (the tone curve at full strength); everything else is zero.
#include "filters/colour/xcolourfilters.h"

#include <string.h>

#include "filters/common/xoverlayimage.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// JapanBackLight's constant block.
namespace {
struct BackLightMap {
    float a[4];
    float b[2];
    bool swapSize;
};
const BackLightMap kMaps[4] = {
    {{1, 0, 0, 1}, {0, 0}, false},
    {{0, -1, 1, 0}, {0, 1}, true},
    {{-1, 0, 0, -1}, {1, 1}, false},
    {{0, 1, -1, 0}, {1, 0}, true},
};
}  // namespace

void XJapanBackLight_FillConstants(long lWidth, long lHeight, long lOrientation, _tag_XEffect_DefaultConstant* pK) {
    if (pK == nullptr) return;
    memset(pK, 0, sizeof(*pK));
    pK->fImgSize[0] = (float)lWidth;
    pK->fImgSize[1] = (float)lHeight;
    pK->fEffectParam[0] = 1.0f;
    if (lOrientation < 0 || lOrientation > 3) return;  // the map stays zero
    const BackLightMap& m = kMaps[lOrientation];
    memcpy(pK->fAssistEffParam2, m.a, sizeof(m.a));
    pK->fAssistEffParam3[0] = m.b[0];
    pK->fAssistEffParam3[1] = m.b[1];
    if (m.swapSize) {
        pK->fImgSize[0] = (float)lHeight;
        pK->fImgSize[1] = (float)lWidth;
    }
}

// JapanBackLight's shader texts: table 0 a tone curve in its first row, table 1 an overlay
// picture read at new_pose (turned by the orientation and fitted to the picture's aspect).
const char* g_szJapanBackLightFilter_VSCode = VYR_VS_OVERLAY;
const char* g_szJapanBackLightFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szJapanBackLightFilter_FSCode =
    "vec4 JapanBackLight(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 m;\n"
    "    m.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    m.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.0)).g;\n"
    "    m.b = texture2D(sampler2DEffectTable, vec2(colour.b, 0.0)).b;\n"
    "    vec3 x = mix(colour.rgb, m, u_effectParam.x);\n"
    "    vec4 o = texture2D(sampler2DEffectTable1, new_pose);\n"
    "    return vec4(1.0 - (1.0 - o.rgb) * (1.0 - x), 1.0);\n"
    "}\n"
    VYR_FS_MAIN(JapanBackLight);

// JapanBackLight: the renderer (the template with its orientation step), its table hooks and the
// filter shell.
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

CXJapanBackLightRender::CXJapanBackLightRender() : CXResDirTableRender(&s_sJapanBackLightDesc), m_bPropPending(0) {}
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
