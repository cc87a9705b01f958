// CXLayer: one layer of the animated layer graph, a list of elements (CXElement*, owned) drawn
// with one texture image, blend mode and opacity through the renderer's layer interface.
//
// The layer holds six lists of transitions (its own copies of keyframe records, up to
// XLAYER_MAX_TRANSITIONS of each kind). It evaluates its first opacity transition itself; its
// elements evaluate the colour, scale and rotation transitions they name by index. Position and
// cut transitions are held and never evaluated.
//
// Per step the layer gathers the quads of all its elements into one vertex list (allocated in
// BeginAnimation for the largest count its elements report) and the pixel rectangle covering them.
// Caller's (GL) thread only; no lock.
#pragma once

#include "platform/xtypes.h"
#include "gltoolkit/xkeyframe.h"
#include "gltoolkit/xptrlist.h"
#include "layergraph/xlayerrecords.h"

class CXLayerGraph;
class CXElement;

class XEXPORT CXLayer : public CXPtrList {
public:
    explicit CXLayer(CXLayerGraph* pOwnerGraph);
    // ReleaseAllRes.
    ~CXLayer() override;

    // 2 for a null out pointer or an index outside 0..count - 1; else the keyframe value at lTime
    // (the interpolation's own result code).
    virtual long CalcuOpacityByTimestamp(long lTime, long lIndex, long* plValue);
    // Held, not evaluated: 0, nothing written.
    virtual long CalcuPositionByTimestamp(long lTime, long lIndex, _tag_XFloat2* pPos);
    virtual long CalcuScaleByTimestamp(long lTime, long lIndex, long* plValue);
    // Held, not evaluated: 0, nothing written.
    virtual long CalcuCutByTimestamp(long lTime, long lIndex, long* plValue);
    // The record used is remembered; the last argument is not used.
    virtual long CalcuRotAngleByTimestamp(long lTime, long lIndex, long* plValue, long lReserved);
    virtual long BeginAnimation();
    virtual long EndAnimation();
    virtual long AnimationDoStep(long lTime);
    // Deletes every element, frees every transition record, the name and the vertex list.
    virtual long ReleaseAllRes();

    long CalcuColorByTimestamp(long lTime, long lIndex, long* plR, long* plG, long* plB, long* plA);

    long SetFBOSize(__tag_XSize size) { m_sizeFBO = size; return XERR_NONE; }
    __tag_XSize GetFBOSize() const { return m_sizeFBO; }
    // 2 for null; 4 without memory (the old name is kept then).
    long SetName(const char* szName);
    char* GetName() const { return m_szName; }
    long SetId(long lId) { m_lId = lId; return XERR_NONE; }
    long GetId() const { return m_lId; }
    long SetTextureIndex(long lIndex) { m_lTextureIndex = lIndex; return XERR_NONE; }
    long GetTextureIndex() const { return m_lTextureIndex; }
    long SetBlendMode(unsigned long dwMode) { m_dwBlendMode = dwMode; return XERR_NONE; }
    unsigned long GetBlendMode() const { return m_dwBlendMode; }
    long SetAvoidFace(long bAvoid) { m_bAvoidFace = bAvoid; return XERR_NONE; }
    long GetAvoidFace() const { return m_bAvoidFace; }
    long SetCurrOpacity(long lOpacity) { m_lCurrOpacity = lOpacity; return XERR_NONE; }
    long GetCurrOpacity() const { return m_lCurrOpacity; }
    long SetNewPeriod(long bNew) { m_bNewPeriod = bNew; return XERR_NONE; }
    long GetNewPeriod() const { return m_bNewPeriod; }
    long GetVtxCount() const { return m_lCurrVertexCount; }
    long GetMaxVtxCount() const { return m_lMaxVertexCount; }
    _tag_XGL_VertexInfo* GetVtxList() const { return m_pVertexList; }
    long GetRenderRect(__tag_XRect* pRect) const;
    CXLayerGraph* GetOwnerGraph() const { return m_pOwnerGraph; }

    // A copy of the whole record into the next slot; its slot number through plIndex when given.
    // 2 for null; 4 without memory or with XLAYER_MAX_TRANSITIONS records of the kind held.
    long AddColorTransition(const _tag_XGradualColorValue* pRecord, long* plIndex);
    long AddOpacityTransition(const _tag_XGradualCertainValue* pRecord, long* plIndex);
    long AddPositionTransition(const _tag_XPositionValue* pRecord, long* plIndex);
    long AddScaleTransition(const _tag_XGradualCertainValue* pRecord, long* plIndex);
    long AddCutTransition(const _tag_XGradualCertainValue* pRecord, long* plIndex);
    long AddRotAngleTransition(const _tag_XGradualCertainValue* pRecord, long* plIndex);

    // A copy of the stored record; 2 for null or an index outside 0..count - 1.
    long GetColorTransitionByIndex(long lIndex, _tag_XGradualColorValue* pRecord) const;
    long GetOpacityTransitionByIndex(long lIndex, _tag_XGradualCertainValue* pRecord) const;
    long GetPositionTransitionByIndex(long lIndex, _tag_XPositionValue* pRecord) const;
    long GetScaleTransitionByIndex(long lIndex, _tag_XGradualCertainValue* pRecord) const;
    long GetCutTransitionByIndex(long lIndex, _tag_XGradualCertainValue* pRecord) const;
    long GetRotAngleTransitionByIndex(long lIndex, _tag_XGradualCertainValue* pRecord) const;

    long GetColorTransCnt() const { return m_lColorTransCount; }
    long GetOpacityTransCnt() const { return m_lOpacityTransCount; }
    long GetPositionTransCnt() const { return m_lPositionTransCount; }
    long GetScaleTransCnt() const { return m_lScaleTransCount; }
    long GetCutTransCnt() const { return m_lCutTransCount; }
    long GetRotAngleTransCnt() const { return m_lRotAngleTransCount; }

    // Appended at the tail (owned from then on). 2 for null or an element already in the layer;
    // 4 without memory.
    long AddElement(CXElement* pElement);
    // Unlinked, not deleted. 2 for null, 12 when not in the layer.
    long RemoveElement(CXElement* pElement);
    // Deletes every element.
    long RemoveAllElements();

protected:
    CXLayerGraph* m_pOwnerGraph;
    __tag_XSize m_sizeFBO;
    char* m_szName;
    long m_lId;
    long m_lTextureIndex;
    unsigned long m_dwBlendMode;
    long m_bAvoidFace;
    long m_bNewPeriod;
    _tag_XGradualCertainValue* m_pOpacityTrans[XLAYER_MAX_TRANSITIONS];
    long m_lOpacityTransCount;
    long m_lCurrOpacity;
    _tag_XPositionValue* m_pPositionTrans[XLAYER_MAX_TRANSITIONS];
    long m_lPositionTransCount;
    _tag_XGradualColorValue* m_pColorTrans[XLAYER_MAX_TRANSITIONS];
    long m_lColorTransCount;
    _tag_XGradualCertainValue* m_pScaleTrans[XLAYER_MAX_TRANSITIONS];
    long m_lScaleTransCount;
    _tag_XGradualCertainValue* m_pCutTrans[XLAYER_MAX_TRANSITIONS];
    long m_lCutTransCount;
    _tag_XGradualCertainValue* m_pRotAngleTrans[XLAYER_MAX_TRANSITIONS];
    _tag_XGradualCertainValue* m_pLastRotAngleTrans;
    long m_lRotAngleTransCount;
    _tag_XGL_VertexInfo* m_pVertexList;
    long m_lMaxVertexCount;
    long m_lCurrVertexCount;
    __tag_XRect m_rcRender;
};
