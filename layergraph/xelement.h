// Elements of a layer: CXElement, the base class that draws nothing, and CXDynamicElement, a
// textured quad that moves, scales, turns and is tinted while the loop time lies within its
// [begin, end) window. A layer owns its elements and deletes them through the virtual destructor.
// Caller's (GL) thread only; no lock.
#pragma once

#include "platform/xtypes.h"
#include "gltoolkit/xmaths.h"
#include "layergraph/xlayerrecords.h"

class CXLayer;

// Vertices of one moving element's quad (two triangles).
#define XELEMENT_QUAD_VERTICES 6

// How an element reads the transitions of its owner layer: the value at a loop time of the
// owner's scale, rotation or colour transition with the given index, answering what the layer's
// CalcuScaleByTimestamp, CalcuRotAngleByTimestamp and CalcuColorByTimestamp answer. An element
// knows its layer only by address; the layer module hands these functions over whenever a layer
// is constructed (XElement_SetOwnerTransitions), so elements never call into the layer module.
typedef struct _tag_XElement_OwnerTransitions {
    long (*fnScaleAt)(CXLayer* pLayer, long lTime, long lIndex, long* plValue);
    long (*fnRotAngleAt)(CXLayer* pLayer, long lTime, long lIndex, long* plValue);
    long (*fnColorAt)(CXLayer* pLayer, long lTime, long lIndex, long* plR, long* plG, long* plB, long* plA);
} _tag_XElement_OwnerTransitions;

// The functions every element uses from then on (they must stay valid for the life of the
// library); null: none. Internal to the library.
void XElement_SetOwnerTransitions(const _tag_XElement_OwnerTransitions* pFuncs);

class XEXPORT CXElement {
public:
    explicit CXElement(CXLayer* pOwnerLayer);
    virtual ~CXElement();
    CXElement(const CXElement&) = delete;
    CXElement& operator=(const CXElement&) = delete;

    // In this class every one of them does nothing and answers 0.
    virtual long BeginAnimation();
    virtual long EndAnimation();
    virtual long AnimationDoStep(long lTime);
    virtual long GetMaxVtxCount();
    virtual long GetCurrVtxCount();
    virtual long FillVtxBuffer(_tag_XGL_VertexInfo* pList);
    virtual long GetRenderRect(__tag_XRect* pRect);

    CXLayer* GetOwnerLayer() const { return m_pOwnerLayer; }
    long SetFBOSize(__tag_XSize size) {
        m_sizeFBO = size;
        return XERR_NONE;
    }
    __tag_XSize GetFBOSize() const { return m_sizeFBO; }

protected:
    CXLayer* m_pOwnerLayer;
    __tag_XSize m_sizeFBO;
    __tag_XRect m_rcRender;
};

class XEXPORT CXDynamicElement : public CXElement {
public:
    explicit CXDynamicElement(CXLayer* pOwnerLayer);
    ~CXDynamicElement() override;

    long BeginAnimation() override;
    long EndAnimation() override;
    // Active inside [beginTime, endTime): centre, size, angle and colour at lTime, the quad and
    // its pixel rectangle. 2 when endTime - beginTime < 1.
    long AnimationDoStep(long lTime) override;
    long GetMaxVtxCount() override;
    long GetCurrVtxCount() override;
    long FillVtxBuffer(_tag_XGL_VertexInfo* pList) override;
    long GetRenderRect(__tag_XRect* pRect) override;

    long SetBeginTime(long lTime) { m_lBeginTime = lTime; return XERR_NONE; }
    long GetBeginTime() const { return m_lBeginTime; }
    long SetEndTime(long lTime) { m_lEndTime = lTime; return XERR_NONE; }
    long GetEndTime() const { return m_lEndTime; }
    long SetBeginCenter(_tag_XFloat2 pt) { m_ptBeginCenter = pt; return XERR_NONE; }
    _tag_XFloat2 GetBeginCenter() const { return m_ptBeginCenter; }
    long SetEndCenter(_tag_XFloat2 pt) { m_ptEndCenter = pt; return XERR_NONE; }
    _tag_XFloat2 GetEndCenter() const { return m_ptEndCenter; }
    long SetWidth(float fWidth) { m_fWidth = fWidth; return XERR_NONE; }
    float GetWidth() const { return m_fWidth; }
    long SetHeight(float fHeight) { m_fHeight = fHeight; return XERR_NONE; }
    float GetHeight() const { return m_fHeight; }
    // The whole record in or out; 2 for null.
    long SetFittingParam(const _tag_XFittingFuncParam* pParam);
    long GetFittingParam(_tag_XFittingFuncParam* pParam) const;
    long SetSelfCentralPoint(long lValue) { m_lSelfCentralPoint = lValue; return XERR_NONE; }
    long GetSelfCentralPoint() const { return m_lSelfCentralPoint; }

    // Indexes into the owner layer's transition lists, -1 for none. Only the colour, scale and
    // rotation indexes are evaluated; the others are stored and read back.
    long SetColorTransIndex(long i) { m_lColorTransIndex = i; return XERR_NONE; }
    long GetColorTransIndex() const { return m_lColorTransIndex; }
    long SetOpacityTransIndex(long i) { m_lOpacityTransIndex = i; return XERR_NONE; }
    long GetOpacityTransIndex() const { return m_lOpacityTransIndex; }
    long SetPositionTransIndex(long i) { m_lPositionTransIndex = i; return XERR_NONE; }
    long GetPositionTransIndex() const { return m_lPositionTransIndex; }
    long SetScaleTransIndex(long i) { m_lScaleTransIndex = i; return XERR_NONE; }
    long GetScaleTransIndex() const { return m_lScaleTransIndex; }
    long SetScaleXTransIndex(long i) { m_lScaleXTransIndex = i; return XERR_NONE; }
    long GetScaleXTransIndex() const { return m_lScaleXTransIndex; }
    long SetScaleYTransIndex(long i) { m_lScaleYTransIndex = i; return XERR_NONE; }
    long GetScaleYTransIndex() const { return m_lScaleYTransIndex; }
    long SetCutTransIndex(long i) { m_lCutTransIndex = i; return XERR_NONE; }
    long GetCutTransIndex() const { return m_lCutTransIndex; }
    long SetRotAngleTransIndex(long i) { m_lRotAngleTransIndex = i; return XERR_NONE; }
    long GetRotAngleTransIndex() const { return m_lRotAngleTransIndex; }

    long SetTextureIndex(long i) { m_lTextureIndex = i; return XERR_NONE; }
    long GetTextureIndex() const { return m_lTextureIndex; }
    long SetCurrCenter(_tag_XFloat2 pt) { m_ptCurrCenter = pt; return XERR_NONE; }

    // The state of the last step.
    long IsActive() const { return m_bActive; }
    _tag_XFloat2 GetCurrCenter() const { return m_ptCurrCenter; }
    float GetCurrWidth() const { return m_fCurrWidth; }
    float GetCurrHeight() const { return m_fCurrHeight; }
    float GetCurrAngle() const { return m_fCurrAngle; }
    _tag_XVector GetCurrColor() const { return m_vCurrColor; }
    const _tag_XGL_VertexInfo* GetQuad() const { return m_vtxQuad; }

protected:
    long m_lBeginTime;
    long m_lEndTime;
    _tag_XFloat2 m_ptBeginCenter;
    _tag_XFloat2 m_ptEndCenter;
    float m_fWidth;
    float m_fHeight;
    _tag_XFittingFuncParam m_sFittingParam;
    long m_lSelfCentralPoint;
    long m_lColorTransIndex;
    long m_lOpacityTransIndex;
    long m_lPositionTransIndex;
    long m_lScaleTransIndex;
    long m_lScaleXTransIndex;
    long m_lScaleYTransIndex;
    long m_lCutTransIndex;
    long m_lRotAngleTransIndex;
    long m_lTextureIndex;
    _tag_XGL_VertexInfo m_vtxQuad[XELEMENT_QUAD_VERTICES];
    long m_bActive;
    _tag_XFloat2 m_ptCurrCenter;
    float m_fCurrWidth;
    float m_fCurrHeight;
    float m_fCurrAngle;
    _tag_XVector m_vCurrColor;
};
