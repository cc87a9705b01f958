/*
 * Keeps owned layers in the inherited pointer list and drives them frame by frame. BeginAnimation
 * prepares the layers and stamps the start time, AnimationDoStep turns wall-clock time into a
 * position in the loop and passes it to each layer, and Render hands the layers' resulting
 * vertices, opacity and rectangle to the renderer. A step must therefore come before a Render that
 * is to show new values. The renderer is borrowed and must be set before images are added or a
 * frame is drawn.
 */
#include "layergraph/xlayergraph.h"

#include "engine/xrender.h"
#include "layergraph/xlayer.h"
#include "platform/xplatform.h"

#define GRAPH_TAG "OMBRIX_ENG"

CXLayerGraph::CXLayerGraph(COmbrixEffect* pOwner)
    : m_pOwner(pOwner), m_szName(nullptr), m_lAnimDuration(0), m_pRender(nullptr), m_lAnimStartTime(0) {}

// The qualified name says which version runs: a virtual call made here would not reach an override
// either, so a derived class has to release its own resources.
CXLayerGraph::~CXLayerGraph() { CXLayerGraph::ReleaseAllRes(); }

long CXLayerGraph::SetName(const char* szName) {
    if (!szName) return XERR_INVALID_PARAM;
    // Copied before the old name is freed: the text may be the old name itself.
    char* szCopy = nullptr;
    if (XSCsDuplicate(szName, &szCopy) != XERR_NONE || !szCopy) {
        // Traced before the free because szName may be the very name that is about to be released.
        XOS_Trace(GRAPH_TAG, "==>CXLayerGraph::Init(): [ERROR] no memory for graph name %s", szName);
        XMemFree(m_szName);
        m_szName = nullptr;
        return XERR_NO_MEMORY;
    }
    XMemFree(m_szName);
    m_szName = szCopy;
    return XERR_NONE;
}

long CXLayerGraph::AddImage(const char* szFile, long* plIndex) {
    if (!szFile) return XERR_INVALID_PARAM;
    if (!m_pRender) {
        XOS_Trace(GRAPH_TAG, "==>CXLayerGraph::AddImage(): [ERROR] Render have NOT created");
        return XERR_BAD_STATE;
    }
    return m_pRender->AddTextureImg(szFile, plIndex);
}

long CXLayerGraph::GetImageCount() const {
    if (!m_pRender) {
        XOS_Trace(GRAPH_TAG, "==>CXLayerGraph::GetImageCount(): [ERROR] Render have NOT created");
        return XERR_BAD_STATE;
    }
    return m_pRender->GetTextureImgCount();
}

long CXLayerGraph::AddLayer(CXLayer* pLayer) {
    // A layer listed twice would be deleted twice.
    if (!pLayer || Find(pLayer)) return XERR_INVALID_PARAM;
    // When this fails nothing was linked, so the layer still belongs to the caller.
    return AddTail(pLayer) ? XERR_NONE : XERR_NO_MEMORY;
}

CXLayer* CXLayerGraph::GetLayer(long lId) {
    for (XPOSITION pos = GetHeadHandle(); pos;) {
        CXLayer* pLayer = (CXLayer*)GetNext(pos);
        if (pLayer && pLayer->GetId() == lId) return pLayer;
    }
    return nullptr;
}

long CXLayerGraph::RemoveLayer(CXLayer* pLayer) {
    if (!pLayer) return XERR_INVALID_PARAM;
    XPOSITION pos = Find(pLayer);
    if (!pos) return XERR_NOT_FOUND;
    RemoveAt(pos);
    return XERR_NONE;
}

// Each layer leaves the list before its destructor runs, so the list never holds a pointer to a
// deleted layer.
long CXLayerGraph::RemoveAllLayers() {
    while (!IsEmpty()) delete (CXLayer*)RemoveHead();
    return XERR_NONE;
}

// The renderer pointer is kept, so the graph can be filled again without another SetRender.
long CXLayerGraph::ReleaseAllRes() {
    RemoveAllLayers();
    XMemFree(m_szName);
    m_szName = nullptr;
    m_lAnimDuration = 0;
    return XERR_NONE;
}

long CXLayerGraph::BeginAnimation() {
    for (XPOSITION pos = GetHeadHandle(); pos;) {
        CXLayer* pLayer = (CXLayer*)GetNext(pos);
        if (pLayer && pLayer->BeginAnimation() != XERR_NONE) XOS_ThrowException();
    }
    // Stamped last, so the time the layers spend preparing does not count towards the first loop.
    m_lAnimStartTime = (long)XOS_GetCurrTimeStamp();
    return XERR_NONE;
}

long CXLayerGraph::EndAnimation() {
    for (XPOSITION pos = GetHeadHandle(); pos;) {
        CXLayer* pLayer = (CXLayer*)GetNext(pos);
        if (pLayer && pLayer->EndAnimation() != XERR_NONE) XOS_ThrowException();
    }
    return XERR_NONE;
}

long CXLayerGraph::AnimationDoStep() {
    const long lNow = (long)XOS_GetCurrTimeStamp();
    // Stays -1 when the duration is below 1; the layers are stepped all the same.
    long lTime = -1;
    long bNewPeriod = 0;
    if (m_lAnimDuration >= 1) {
        lTime = lNow - m_lAnimStartTime;
        // With a duration of 2000 and 2030 ms elapsed, the layers get time 30 and the new-period
        // flag.
        if (lTime >= m_lAnimDuration) {
            lTime %= m_lAnimDuration;
            bNewPeriod = 1;
            m_lAnimStartTime = (long)XOS_GetCurrTimeStamp();
        }
    }
    for (XPOSITION pos = GetHeadHandle(); pos;) {
        CXLayer* pLayer = (CXLayer*)GetNext(pos);
        if (!pLayer) continue;
        // Set before the step so the layer can read it there, and written on each step, which also
        // clears the flag of an earlier one.
        pLayer->SetNewPeriod(bNewPeriod);
        if (pLayer->AnimationDoStep(lTime) != XERR_NONE) XOS_ThrowException();
    }
    return XERR_NONE;
}

long CXLayerGraph::Render(_tag_XIRender_Param* pParam) {
    if (!m_pRender) {
        XOS_ThrowException();
        return XERR_BAD_STATE;
    }
    if (m_pRender->BeginRender(pParam) != XERR_NONE) XOS_ThrowException();
    // Tail to head: the layer added last is drawn first.
    for (XPOSITION pos = GetTailHandle(); pos;) {
        CXLayer* pLayer = (CXLayer*)GetPrev(pos);
        if (!pLayer) continue;
        _tag_XIRender_LayerInfo info;
        XMemSet(&info, 0, sizeof(info));
        info.pVertexList = pLayer->GetVtxList();
        info.lVertexCount = pLayer->GetVtxCount();
        info.dwBlendMode = pLayer->GetBlendMode();
        info.lOpacity = pLayer->GetCurrOpacity();
        info.bAvoidFace = pLayer->GetAvoidFace();
        info.lTextureIndex = pLayer->GetTextureIndex();
        pLayer->GetRenderRect(&info.rcRender);
        if (m_pRender->RenderLayer(&info) != XERR_NONE) XOS_ThrowException();
    }
    if (m_pRender->EndRender() != XERR_NONE) XOS_ThrowException();
    return XERR_NONE;
}
