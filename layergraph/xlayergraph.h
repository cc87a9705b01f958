// CXLayerGraph: the animated layer graph, a list of layers (CXLayer*, owned) run on wall-clock
// time in a loop of animDuration milliseconds and drawn through a renderer's layer interface.
//
// Use: construct it for an effect, SetRender, fill it (CXEffectCfgParser::Parse), BeginAnimation,
// then per frame AnimationDoStep and Render, finally EndAnimation. Layers are drawn from the tail
// to the head: the layer added last is drawn first. Caller's (GL) thread only; no lock.
#pragma once

#include "platform/xtypes.h"
#include "engine/xrecords.h"
#include "gltoolkit/xptrlist.h"

class COmbrixEffect;
class CXRender;
class CXLayer;

class XEXPORT CXLayerGraph : public CXPtrList {
public:
    explicit CXLayerGraph(COmbrixEffect* pOwner);
    // ReleaseAllRes.
    ~CXLayerGraph() override;

    // Registers an image with the renderer (its index through plIndex): 2 for a null file, 5
    // without a renderer, else the renderer's result.
    virtual long AddImage(const char* szFile, long* plIndex);
    // The renderer's image count; 5 without a renderer.
    virtual long GetImageCount() const;
    // Appended at the tail (owned from then on). 2 for null or a layer already in the graph;
    // 4 without memory.
    virtual long AddLayer(CXLayer* pLayer);
    // The first layer with that id, or null.
    virtual CXLayer* GetLayer(long lId);
    // Unlinked, not deleted: 2 for null, 12 when not in the graph.
    virtual long RemoveLayer(CXLayer* pLayer);
    // Deletes every layer.
    virtual long RemoveAllLayers();
    virtual long BeginAnimation();
    virtual long EndAnimation();
    virtual long AnimationDoStep();
    // 5 without a renderer.
    virtual long Render(_tag_XIRender_Param* pParam);
    // RemoveAllLayers, frees the name, duration 0.
    virtual long ReleaseAllRes();

    long SetRender(CXRender* pRender) { m_pRender = pRender; return XERR_NONE; }
    CXRender* GetRender() const { return m_pRender; }
    // 2 for null; 4 without memory (no name then).
    long SetName(const char* szName);
    char* GetName() const { return m_szName; }
    long SetAnimDuration(long lMs) { m_lAnimDuration = lMs; return XERR_NONE; }
    long GetAnimDuration() const { return m_lAnimDuration; }

protected:
    COmbrixEffect* m_pOwner;
    char* m_szName;
    long m_lAnimDuration;
    CXRender* m_pRender;       // not owned
    long m_lAnimStartTime;     // wall-clock ms of the current loop's start
};
