/*
 * Turns a loop time into the six vertices and the pixel rectangle of one moving quad.
 * AnimationDoStep does all the computing and stores its results in the object; FillVtxBuffer and
 * GetRenderRect only copy them out, so a changed window, path or size shows there after the next
 * active step. Scale, angle and colour come from the owner layer through one table of functions
 * shared by all elements, with neutral values standing in when a lookup can't be made or fails.
 */
#include "layergraph/xelement.h"

#include <math.h>

#include <atomic>

#include "gltoolkit/xglutility.h"
#include "platform/xplatform.h"

// ---------------------------------------------------------------- the owner's transitions

namespace {
// Holds only the address; the table isn't copied. The release store pairs with the acquire load in
// AnimationDoStep, so a thread that sees the pointer also sees the table entries written before it
// was set.
std::atomic<const _tag_XElement_OwnerTransitions*> g_pOwnerTransitions{nullptr};
}  // namespace

void XElement_SetOwnerTransitions(const _tag_XElement_OwnerTransitions* pFuncs) {
    g_pOwnerTransitions.store(pFuncs, std::memory_order_release);
}

// ---------------------------------------------------------------- CXElement

CXElement::CXElement(CXLayer* pOwnerLayer) : m_pOwnerLayer(pOwnerLayer), m_sizeFBO{0, 0}, m_rcRender{0, 0, 0, 0} {}

CXElement::~CXElement() {}

long CXElement::BeginAnimation() { return XERR_NONE; }
long CXElement::EndAnimation() { return XERR_NONE; }
long CXElement::AnimationDoStep(long) { return XERR_NONE; }
long CXElement::GetMaxVtxCount() { return 0; }
long CXElement::GetCurrVtxCount() { return 0; }
long CXElement::FillVtxBuffer(_tag_XGL_VertexInfo*) { return XERR_NONE; }
// Answers success without writing the rectangle, so a caller must initialise its own.
long CXElement::GetRenderRect(__tag_XRect*) { return XERR_NONE; }

// ---------------------------------------------------------------- CXDynamicElement

CXDynamicElement::CXDynamicElement(CXLayer* pOwnerLayer)
    : CXElement(pOwnerLayer),
      m_lBeginTime(0),
      m_lEndTime(10000),
      m_ptBeginCenter{0.0f, 0.0f},
      m_ptEndCenter{0.0f, 0.0f},
      m_fWidth(0.0f),
      m_fHeight(0.0f),
      m_sFittingParam{0, 0.0, 0.0, 0.0},
      m_lSelfCentralPoint(-1),
      m_lColorTransIndex(-1),
      m_lOpacityTransIndex(-1),
      m_lPositionTransIndex(-1),
      m_lScaleTransIndex(-1),
      m_lScaleXTransIndex(-1),
      m_lScaleYTransIndex(-1),
      m_lCutTransIndex(-1),
      m_lRotAngleTransIndex(-1),
      m_lTextureIndex(0),
      m_bActive(0),
      m_ptCurrCenter{0.0f, 0.0f},
      m_fCurrWidth(0.0f),
      m_fCurrHeight(0.0f),
      m_fCurrAngle(0.0f),
      m_vCurrColor{0.0f, 0.0f, 0.0f, 0.0f} {
    XMemSet(m_vtxQuad, 0, sizeof(m_vtxQuad));
}

CXDynamicElement::~CXDynamicElement() {}

// Resets nothing: the active flag and quad of the last step survive until the next
// AnimationDoStep.
long CXDynamicElement::BeginAnimation() { return XERR_NONE; }
long CXDynamicElement::EndAnimation() { return XERR_NONE; }
long CXDynamicElement::GetMaxVtxCount() { return XELEMENT_QUAD_VERTICES; }
long CXDynamicElement::GetCurrVtxCount() { return m_bActive ? XELEMENT_QUAD_VERTICES : 0; }

long CXDynamicElement::FillVtxBuffer(_tag_XGL_VertexInfo* pList) {
    if (!pList) return XERR_INVALID_PARAM;
    // pList needs room for six vertices. While inactive it is left untouched although the answer
    // is still success, so GetCurrVtxCount tells whether anything was written.
    if (m_bActive) XMemCpy(pList, m_vtxQuad, sizeof(m_vtxQuad));
    return XERR_NONE;
}

long CXDynamicElement::GetRenderRect(__tag_XRect* pRect) {
    // An inactive step doesn't update the rectangle, so it still describes the last active one.
    if (!pRect) return XERR_INVALID_PARAM;
    *pRect = m_rcRender;
    return XERR_NONE;
}

long CXDynamicElement::SetFittingParam(const _tag_XFittingFuncParam* pParam) {
    if (!pParam) return XERR_INVALID_PARAM;
    m_sFittingParam = *pParam;
    return XERR_NONE;
}

long CXDynamicElement::GetFittingParam(_tag_XFittingFuncParam* pParam) const {
    if (!pParam) return XERR_INVALID_PARAM;
    *pParam = m_sFittingParam;
    return XERR_NONE;
}

long CXDynamicElement::AnimationDoStep(long lTime) {
    long lDuration = 0;
    // The checked subtraction catches extreme times whose difference overflows a long, and a
    // length below 1 would break the division for p. Refusal comes before any member changes.
    if (__builtin_sub_overflow(m_lEndTime, m_lBeginTime, &lDuration) || lDuration < 1) return XERR_INVALID_PARAM;
    // The end is exclusive: with a window of 1000 to 3000, time 2500 gives p = 0.75 and time 3000
    // is already inactive.
    if (lTime < m_lBeginTime || lTime >= m_lEndTime) {
        m_bActive = 0;
        return XERR_NONE;
    }
    m_bActive = 1;
    // lBeginTime <= lTime < lEndTime: the difference fits.
    const float p = (float)(lTime - m_lBeginTime) / (float)lDuration;

    // Centre: a straight path, a parabola y(x) in the quad coordinates, or at rest.
    const _tag_XFloat2 b = m_ptBeginCenter, e = m_ptEndCenter;
    _tag_XFloat2 c = b;
    const _tag_XFittingFuncParam& fit = m_sFittingParam;
    const double dEps = 1e-7;
    // Only the value 1 selects the straight path. From (100, 200) to (300, 400), p = 0.25 gives
    // (150, 250).
    if (fit.bXYIndependent == 1) {
        c.x = b.x + (e.x - b.x) * p;
        c.y = b.y + (e.y - b.y) * p;
    } else if (!(fabs(fit.A) <= dEps && fabs(fit.B) <= dEps && fabs(fit.C) <= dEps)) {
        // Only x follows the time; y comes from the curve, so the y of both centres is ignored
        // here. With A, B and C all within dEps of zero the quad rests at its begin centre.
        c.x = b.x + (e.x - b.x) * p;
        c.y = (float)XSundryUtil_CurveByX(fit.A, fit.B, fit.C, 0.0, (double)c.x);
    }

    // Without an owner (or should no layer module have handed its functions over) the defaults.
    CXLayer* pLayer = m_pOwnerLayer;
    // Loaded once, so all lookups of this step use the same table.
    const _tag_XElement_OwnerTransitions* pOwner =
        pLayer ? g_pOwnerTransitions.load(std::memory_order_acquire) : nullptr;
    float w = m_fWidth, h = m_fHeight;
    if (m_lScaleTransIndex != -1) {
        long s = 100;
        // Scale is a percentage: 150 turns a width of 200 into 300. It is set back to 100 on
        // failure because the call may already have written s.
        if (!pOwner || pOwner->fnScaleAt(pLayer, lTime, m_lScaleTransIndex, &s) != XERR_NONE) s = 100;
        w = (float)s * m_fWidth / 100.0f;
        h = (float)s * m_fHeight / 100.0f;
    }
    float fAngle = 0.0f;
    if (m_lRotAngleTransIndex != -1) {
        long a = 0;
        if (!pOwner || pOwner->fnRotAngleAt(pLayer, lTime, m_lRotAngleTransIndex, &a) != XERR_NONE) a = 0;
        fAngle = (float)a;
    }
    _tag_XVector vColor = {1.0f, 1.0f, 1.0f, 1.0f};
    if (m_lColorTransIndex != -1) {
        long r = 255, g = 255, bl = 255, al = 255;
        // A failed lookup resets all four channels, so a partly written colour never reaches the
        // quad; the result is opaque white.
        if (!pOwner || pOwner->fnColorAt(pLayer, lTime, m_lColorTransIndex, &r, &g, &bl, &al) != XERR_NONE)
            r = g = bl = al = 255;
        vColor.x = (float)r / 255.0f;
        vColor.y = (float)g / 255.0f;
        vColor.z = (float)bl / 255.0f;
        vColor.w = (float)al / 255.0f;
    }

    m_ptCurrCenter = c;
    m_fCurrWidth = w;
    m_fCurrHeight = h;
    m_fCurrAngle = fAngle;
    m_vCurrColor = vColor;

    XMemSet(m_vtxQuad, 0, sizeof(m_vtxQuad));
    // The constructor's default of -1 takes this branch too; only 0 selects the other.
    if (m_lSelfCentralPoint != 0)
        CXGLUtility::SetQuadVtxList2(m_vtxQuad, c, w, h, fAngle, vColor, m_sizeFBO);  // turned about its centre
    else
        CXGLUtility::SetQuadVtxList3(m_vtxQuad, c, w, h, fAngle, vColor, m_sizeFBO);  // turned about the origin
    // The whole surface is set first, so it remains if CalcExtRectByVtxList writes nothing.
    m_rcRender.left = 0;
    m_rcRender.top = 0;
    m_rcRender.right = m_sizeFBO.lWidth;
    m_rcRender.bottom = m_sizeFBO.lHeight;
    CXGLUtility::CalcExtRectByVtxList(m_vtxQuad, XELEMENT_QUAD_VERTICES, m_sizeFBO, &m_rcRender);
    return XERR_NONE;
}
