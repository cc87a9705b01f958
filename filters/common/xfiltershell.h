// The filter shell: what every one of the ninety filters looks like to the engine.
//
// A filter is an effect class CX<Name>Filter (derived from COmbrixEffect through the template
// CXFilterShell below), a renderer class CX<Name>Render, and sixteen extern "C" functions
// X<Name>Filter_GetInfo ... X<Name>Filter_CaptureToBuffer that fill slots 0 to 15 of its
// effect-function table g_sX<Name>Filter_FuncTable (slot 16 is null in every filter's table).
// The shell is the same for every filter except in three points, its template parameters:
//   - the renderer class its Init creates;
//   - the Render variant (XSHELL_*): what level, resource path and sub-filter identifier each
//     frame hands the renderer;
//   - whether Init ends with a table-loading step (the renderer's LoadTablesAtInit).
//
// In a filter's .cpp:
//     VYR_DEFINE_FILTER_SHELL(FreshNew)
// defines class CXFreshNewFilter's constructor and destructor, the sixteen functions and the
// table; its header declares the class with VYR_DECLARE_FILTER_SHELL(FreshNew, CXFreshNewRender).
// The Render variant comes from the filter list (vyrfilters::kVariant_FreshNew).
//
// GL thread only (SetFaceRect may come from any thread and only answers 0); no lock.
#pragma once

#include <new>

#include "engine/ombrixeffect.h"
#include "engine/xeffectmgr.h"
#include "engine/xrecords.h"
#include "engine/xrender.h"
#include "filters/filter_list.h"
#include "gltoolkit/xglutility.h"
#include "platform/xplatform.h"

#define XFILTER_TRACE_TAG "OMBRIX_ENG"

// What a variant hands its renderer each frame.
constexpr bool XShell_PassesLevel(long v) { return v == XSHELL_L || v == XSHELL_LP || v == XSHELL_LP9; }
constexpr bool XShell_PassesResPath(long v) { return v == XSHELL_LP || v == XSHELL_LP9; }

// The effect class of every filter: TRender is its renderer, Variant its Render variant,
// LoadsTablesAtInit whether Init calls TRender::LoadTablesAtInit(resource path).
template <class TRender, long Variant, bool LoadsTablesAtInit = false>
class CXFilterShell : public COmbrixEffect {
    static_assert(Variant >= XSHELL_L && Variant <= XSHELL_FS70, "unknown shell variant");

public:
    typedef TRender RenderType;
    static constexpr long kVariant = Variant;

    CXFilterShell() : COmbrixEffect(0) { XMemSet(m_sQuad, 0, sizeof(m_sQuad)); }
    ~CXFilterShell() override { Deinit(0); }

    XRESULT Init(_tag_XEffect_InitParam* p) override {
        if (p == nullptr || p->szResPath == nullptr) return XERR_INVALID_PARAM;
        XRESULT res = COmbrixEffect::Init(p);
        if (res != XERR_NONE) return res;
        void* mem = XMemAlloc((long)sizeof(TRender));
        if (mem == nullptr) return XERR_NO_MEMORY;
        TRender* pRender = new (mem) TRender();
        SetRender(pRender);
        if constexpr (LoadsTablesAtInit) {
            // The caller's string, not the effect's copy; the result is not a reason to fail.
            if (pRender->LoadTablesAtInit(p->szResPath) != XERR_NONE) XOS_ThrowException();
        }
        return XERR_NONE;
    }

    XRESULT Deinit(long bDestroy) override {
        COmbrixEffect::Deinit(bDestroy);
        return XERR_NONE;
    }

    long isNeedFaceTracking() const override { return 0; }
    XRESULT SetFaceRect(__tag_XRect*, __tag_XSize, long) override { return XERR_NONE; }
    XRESULT GetFaceRect(__tag_XRect*, __tag_XSize*, long*) override { return XERR_UNSUPPORTED; }
    XRESULT BeginAnimation() override { return XERR_NONE; }
    XRESULT AnimationDoStep(_tag_XEffect_AnimDoStep_Param*) override { return XERR_NONE; }
    XRESULT EndAnimation() override { return XERR_NONE; }

    XRESULT Render() override {
        if (m_pRender == nullptr) return XERR_NONE;
        _tag_Ombrix_OutputFbo* pOutput = m_sInitParam.pOutputFbo;

        _tag_XIRender_Param param;
        XMemSet(&param, 0, sizeof(param));
        param.lShortSide = m_sInitParam.lShortSide;
        param.lLongSide = m_sInitParam.lLongSide;
        param.pRenderResource = m_sInitParam.pRenderResource;
        param.pOutputFbo = pOutput;
        param.szDebugPath = m_sInitParam.szDebugPath;
        param.szResPath = XShell_PassesResPath(Variant) ? m_sInitParam.szResPath : nullptr;
        param.fnLockCameraImgData = m_sInitParam.fnLockCameraImgData;
        param.fnUnlockCameraImgData = m_sInitParam.fnUnlockCameraImgData;
        param.pUserData = m_sInitParam.pUserData;
        if (m_pRender->BeginRender(&param) != XERR_NONE) XOS_ThrowException();

        // The quad: width 2, height 2 * long side / short side (2 while a side is still 0,
        // as it is when the first effect is created before the surface has a size).
        XMemSet(m_sQuad, 0, sizeof(m_sQuad));
        float fHeight = 2.0f;
        if (m_sInitParam.lShortSide >= 1 && m_sInitParam.lLongSide >= 1)
            fHeight = 2.0f * (float)m_sInitParam.lLongSide / (float)m_sInitParam.lShortSide;
        _tag_XFloat2 centre = {0.0f, 0.0f};
        _tag_XVector colour = {};
        __tag_XSize size = {m_sInitParam.lShortSide, m_sInitParam.lLongSide};
        if (CXGLUtility::SetQuadVtxList2(m_sQuad, centre, 2.0f, fHeight, 0.0f, colour, size) != 0)
            XOS_ThrowException();

        _tag_XIRender_LayerInfo layer;
        XMemSet(&layer, 0, sizeof(layer));
        layer.pVertexList = m_sQuad;
        layer.lVertexCount = XGL_QUAD_VERTEX_COUNT;
        if (XShell_PassesLevel(Variant))
            layer.lOpacity = pOutput != nullptr ? pOutput->lOpacity : 100;
        else
            layer.lOpacity = 100;
        if (Variant == XSHELL_LP9) layer.dwFilterID = pOutput != nullptr ? pOutput->dwFilterID : 0;
        if (Variant == XSHELL_F70 || Variant == XSHELL_FS70) layer.dwFilterID = 70;

        if (m_pRender->RenderLayer(&layer) != XERR_NONE) XOS_ThrowException();
        if (m_pRender->EndRender() != XERR_NONE) XOS_ThrowException();
        return XERR_NONE;
    }

    TRender* GetFilterRender() const { return static_cast<TRender*>(m_pRender); }
    const _tag_XGL_VertexInfo* GetQuad() const { return m_sQuad; }

protected:
    _tag_XGL_VertexInfo m_sQuad[XGL_QUAD_VERTEX_COUNT];
};

// The bodies of the sixteen table functions, shared by every filter; szFunc is the function's
// name for the traces ("XFreshNewFilter_Create").
template <class TFilter>
XRESULT XFilterShell_Create(_tag_XEffect_InitParam* p, void** phEffect, const char* szFunc) {
    if (p == nullptr || phEffect == nullptr) return XERR_INVALID_PARAM;
    TFilter* pFilter = new TFilter();  // XMemAlloc'ed (COmbrixEffect's operator new)
    if (pFilter == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>%s(): [ERROR] fail to initialize effect", szFunc);
        return XERR_NO_MEMORY;
    }
    XRESULT res = pFilter->Init(p);
    if (res == XERR_NONE) {
        *phEffect = pFilter;
        XOS_Trace(XFILTER_TRACE_TAG, "==>%s(): successful", szFunc);
        return XERR_NONE;
    }
    XOS_ThrowException();
    XOS_Trace(XFILTER_TRACE_TAG, "==>%s(): [ERROR] fail to initialize effect", szFunc);
    delete pFilter;
    return res;
}

template <class TFilter>
XRESULT XFilterShell_Destroy(void* hEffect, long bDestroy, const char* szFunc) {
    if (hEffect == nullptr) return XERR_NONE;
    TFilter* pFilter = static_cast<TFilter*>(hEffect);
    if (pFilter->Deinit(bDestroy) != XERR_NONE) XOS_ThrowException();
    delete pFilter;
    XOS_Trace(XFILTER_TRACE_TAG, "==>%s(): successful", szFunc);
    return XERR_NONE;
}


// Declares the filter class CX<Name>Filter (for headers), its Render variant taken from the
// filter list; a further argument `true` adds the table-loading step at the end of Init.
#define VYR_DECLARE_FILTER_SHELL(Name, RenderClass, ...)                                          \
    class XEXPORT CX##Name##Filter                                                                 \
        : public CXFilterShell<RenderClass, vyrfilters::kVariant_##Name, ##__VA_ARGS__> {          \
    public:                                                                                        \
        CX##Name##Filter();                                                                        \
        ~CX##Name##Filter() override;                                                              \
    }

// Defines the filter class's constructor and destructor, the sixteen X<Name>Filter_* functions
// and the effect-function table. Use once, in the filter's .cpp, after including
// filters/filter_list.h and the header that declares the class.
#define VYR_DEFINE_FILTER_SHELL(Name)                                                                      \
    CX##Name##Filter::CX##Name##Filter() {}                                                                \
    CX##Name##Filter::~CX##Name##Filter() {}                                                               \
    XEXTERN_C_BEGIN                                                                                        \
    XEXPORT XRESULT X##Name##Filter_GetInfo(CXEffectMgr*, void*, char*, _tag_XEffect_Information*) {       \
        return XERR_NONE;                                                                                  \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_Create(CXEffectMgr*, _tag_XEffect_InitParam* p, void** phEffect) {     \
        return XFilterShell_Create<CX##Name##Filter>(p, phEffect, "X" #Name "Filter_Create");              \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_Destroy(CXEffectMgr*, void* h, long bDestroy) {                        \
        return XFilterShell_Destroy<CX##Name##Filter>(h, bDestroy, "X" #Name "Filter_Destroy");            \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_SetParam(CXEffectMgr*, void* h, void* pData, long lSize) {             \
        return h ? static_cast<CX##Name##Filter*>(h)->SetParam(pData, lSize) : XERR_INVALID_PARAM;                     \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_GetParam(CXEffectMgr*, void* h, void* pData, long* plSize) {           \
        return h ? static_cast<CX##Name##Filter*>(h)->GetParam(pData, plSize) : XERR_INVALID_PARAM;                    \
    }                                                                                                      \
    XEXPORT long X##Name##Filter_isNeedFaceTracking(CXEffectMgr*, void* h) {                               \
        return h ? static_cast<CX##Name##Filter*>(h)->isNeedFaceTracking() : 0;                                         \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_SetFaceRect(CXEffectMgr*, void* h, __tag_XRect* pRect, __tag_XSize sz, \
                                                long lAngle) {                                             \
        return h ? static_cast<CX##Name##Filter*>(h)->SetFaceRect(pRect, sz, lAngle) : XERR_INVALID_PARAM;             \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_GetFaceRect(CXEffectMgr*, void* h, __tag_XRect* pRect,                 \
                                                __tag_XSize* pSize, long* plAngle) {                       \
        return h ? static_cast<CX##Name##Filter*>(h)->GetFaceRect(pRect, pSize, plAngle) : XERR_INVALID_PARAM;         \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_BeginAnimation(CXEffectMgr*, void* h) {                                \
        return h ? static_cast<CX##Name##Filter*>(h)->BeginAnimation() : XERR_INVALID_PARAM;                           \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_EndAnimation(CXEffectMgr*, void* h) {                                  \
        return h ? static_cast<CX##Name##Filter*>(h)->EndAnimation() : XERR_INVALID_PARAM;                             \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_AnimationDoStep(CXEffectMgr*, void* h,                                 \
                                                    _tag_XEffect_AnimDoStep_Param* pParam) {               \
        return h ? static_cast<CX##Name##Filter*>(h)->AnimationDoStep(pParam) : XERR_INVALID_PARAM;                    \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_CreateGlResource(CXEffectMgr*, void* h) {                              \
        return h ? static_cast<CX##Name##Filter*>(h)->CreateGlResource() : XERR_NONE;                                   \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_ResetGlResource(CXEffectMgr*, void* h) {                               \
        return h ? static_cast<CX##Name##Filter*>(h)->ResetGlResource() : XERR_NONE;                                    \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_Render(CXEffectMgr*, void* h) {                                        \
        return h ? static_cast<CX##Name##Filter*>(h)->Render() : XERR_NONE;                                             \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_VideoRecord(CXEffectMgr*, void* h) {                                   \
        return h ? static_cast<CX##Name##Filter*>(h)->VideoRecord() : XERR_NONE;                                        \
    }                                                                                                      \
    XEXPORT XRESULT X##Name##Filter_CaptureToBuffer(CXEffectMgr*, void* h, unsigned char* pBuffer,         \
                                                    long lSize, __tag_XBITMAP** ppOut) {                   \
        return h ? static_cast<CX##Name##Filter*>(h)->CaptureToBuffer(pBuffer, lSize, ppOut) : XERR_NONE;               \
    }                                                                                                      \
    XEXTERN_C_END                                                                                          \
    const _tag_XEffect_FuncTable VYR_FILTER_TABLE_SYMBOL(Name) = {                                         \
        X##Name##Filter_GetInfo,          X##Name##Filter_Create,          X##Name##Filter_Destroy,        \
        X##Name##Filter_SetParam,         X##Name##Filter_GetParam,        X##Name##Filter_isNeedFaceTracking, \
        X##Name##Filter_SetFaceRect,      X##Name##Filter_GetFaceRect,     X##Name##Filter_BeginAnimation, \
        X##Name##Filter_EndAnimation,     X##Name##Filter_AnimationDoStep, X##Name##Filter_CreateGlResource, \
        X##Name##Filter_ResetGlResource,  X##Name##Filter_Render,          X##Name##Filter_VideoRecord,    \
        X##Name##Filter_CaptureToBuffer,  nullptr}
