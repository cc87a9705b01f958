// COmbrixEffect: the effect base class and pass-through effect.
#include "engine/ombrixeffect.h"

#include "engine/xrender.h"
#include "engine/xrenderresource.h"
#include "platform/xplatform.h"
#include "platform/xbitmap.h"

// Holds one renderer and a private copy of the creation record, and turns the engine's calls into
// calls on that renderer. Init copies the record and, for the pass-through kind, builds a plain
// CXRender. CreateGlResource then derives the render parameters from the copy, and Render draws
// with them; when CreateGlResource has not run, Render fills them itself. The render parameters
// borrow the record's pointers, so Deinit has to drop the path from both. Before a renderer
// exists, creating GL resources succeeds as a no-op, while drawing and capturing answer an error.
#define OMBRIX_TAG "OMBRIX_ENG"

void* COmbrixEffect::operator new(size_t size) noexcept {
    return XMemAlloc(static_cast<long>(size));
}

void COmbrixEffect::operator delete(void* p) noexcept {
    XMemFree(p);
}

COmbrixEffect::COmbrixEffect() : COmbrixEffect(1) {}

COmbrixEffect::COmbrixEffect(long bPassThroughRender) : m_pRender(nullptr), m_bPassThroughRender(bPassThroughRender) {
    // Init and Deinit take a non-null szResPath as a copy they own and free it, so both records
    // must start at zero.
    XMemSet(&m_sInitParam, 0, sizeof(m_sInitParam));
    XMemSet(&m_sRenderParam, 0, sizeof(m_sRenderParam));
}

COmbrixEffect::~COmbrixEffect() {
    // The derived part is already gone here, so this class's own Deinit is named. With 0 the GL
    // objects are forgotten, not deleted: call Deinit(1) first, with the context current, to have
    // them deleted.
    COmbrixEffect::Deinit(0);
}

void COmbrixEffect::DeleteRender() {
    if (m_pRender != nullptr) {
        CXRender* p = m_pRender;
        m_pRender = nullptr;
        p->~CXRender();
        XMemFree(p);
    }
}

void COmbrixEffect::SetRender(CXRender* pRender) {
    // Installing the renderer already held must do nothing, or DeleteRender would free the very
    // object about to be stored.
    if (pRender == m_pRender) return;
    DeleteRender();
    m_pRender = pRender;
}

XRESULT COmbrixEffect::Init(_tag_XEffect_InitParam* pInitParam) {
    if (pInitParam == nullptr || pInitParam->szResPath == nullptr) return XERR_INVALID_PARAM;

    // Init again: release what the first one kept.
    if (m_sInitParam.szResPath != nullptr) {
        XMemFree(const_cast<char*>(m_sInitParam.szResPath));
        m_sInitParam.szResPath = nullptr;
    }

    m_sInitParam = *pInitParam;
    // The struct copy brought in the caller's path pointer. It is cleared before the duplication,
    // because after a failure there Deinit would otherwise free memory that belongs to the caller.
    m_sInitParam.szResPath = nullptr;
    char* szCopy = nullptr;
    if (XSCsDuplicate(pInitParam->szResPath, &szCopy) != XERR_NONE || szCopy == nullptr) {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEffect::Init(): [ERROR] no memory for resource path!");
        return XERR_NO_MEMORY;
    }
    m_sInitParam.szResPath = szCopy;

    // A renderer left from an earlier Init is kept. If this allocation fails, the path copy stays
    // and Deinit releases it.
    if (m_bPassThroughRender && m_pRender == nullptr) {
        void* pMem = XMemAlloc(sizeof(CXRender));
        if (pMem == nullptr) return XERR_NO_MEMORY;
        m_pRender = new (pMem) CXRender();
    }
    return XERR_NONE;
}

XRESULT COmbrixEffect::Deinit(long bDestroy) {
    // The GL side is settled while the renderer still exists; DeleteRender then frees the object
    // itself.
    if (m_pRender != nullptr) {
        if (bDestroy) {
            m_pRender->DestroyGlResource();
        } else {
            m_pRender->ResetGlResource();
        }
        DeleteRender();
    }
    if (m_sInitParam.szResPath != nullptr) {
        XMemFree(const_cast<char*>(m_sInitParam.szResPath));
        m_sInitParam.szResPath = nullptr;
    }
    // This pointer aliased the copy just freed.
    m_sRenderParam.szResPath = nullptr;
    return XERR_NONE;
}

XRESULT COmbrixEffect::SetParam(void*, long) {
    return XERR_UNSUPPORTED;
}

XRESULT COmbrixEffect::GetParam(void*, long*) {
    return XERR_UNSUPPORTED;
}

long COmbrixEffect::isNeedFaceTracking() const {
    return 0;
}

XRESULT COmbrixEffect::SetFaceRect(__tag_XRect*, __tag_XSize, long) {
    return XERR_NONE;
}

XRESULT COmbrixEffect::GetFaceRect(__tag_XRect*, __tag_XSize*, long*) {
    return XERR_UNSUPPORTED;
}

XRESULT COmbrixEffect::BeginAnimation() {
    return XERR_NONE;
}

XRESULT COmbrixEffect::AnimationDoStep(_tag_XEffect_AnimDoStep_Param*) {
    return XERR_NONE;
}

XRESULT COmbrixEffect::EndAnimation() {
    return XERR_NONE;
}

void COmbrixEffect::FillRenderParam() {
    long w = m_sInitParam.lSurfaceWidth;
    long h = m_sInitParam.lSurfaceHeight;
    XMemSet(&m_sRenderParam, 0, sizeof(m_sRenderParam));
    // A 1920 x 1080 surface gives short side 1080 and long side 1920, the same as 1080 x 1920, so
    // the record carries no orientation.
    m_sRenderParam.lShortSide = w < h ? w : h;
    m_sRenderParam.lLongSide = w < h ? h : w;
    m_sRenderParam.pRenderResource = m_sInitParam.pRenderResource;
    m_sRenderParam.pOutputFbo = m_sInitParam.pOutputFbo;
    m_sRenderParam.szDebugPath = m_sInitParam.szDebugPath;
    m_sRenderParam.szResPath = m_sInitParam.szResPath;
    m_sRenderParam.fnLockCameraImgData = m_sInitParam.fnLockCameraImgData;
    m_sRenderParam.fnUnlockCameraImgData = m_sInitParam.fnUnlockCameraImgData;
    m_sRenderParam.pUserData = m_sInitParam.pUserData;
}

XRESULT COmbrixEffect::CreateGlResource() {
    if (m_pRender == nullptr) return XERR_NONE;

    FillRenderParam();

    XOS_Trace(OMBRIX_TAG, "==>COmbrixEffect::CreateGlResource(): sizeSurface(%d, %d)",
              static_cast<int>(m_sRenderParam.lShortSide), static_cast<int>(m_sRenderParam.lLongSide));
    return m_pRender->CreateGlResourceNow(&m_sRenderParam);
}

XRESULT COmbrixEffect::ResetGlResource() {
    if (m_pRender != nullptr) m_pRender->ResetGlResource();
    return XERR_NONE;
}

XRESULT COmbrixEffect::Render() {
    // Without a renderer (only after a failed Init) there is nothing to draw with.
    if (m_pRender == nullptr) return XERR_BAD_STATE;

    // The render parameters as CreateGlResource made them; filled here when it never ran.
    if (m_sRenderParam.pRenderResource == nullptr) FillRenderParam();

    _tag_XIRender_LayerInfo layer;
    XMemSet(&layer, 0, sizeof(layer));
    // Read through the pointer at each draw, so an opacity the engine changes between frames
    // applies without a new CreateGlResource.
    layer.lOpacity = m_sInitParam.pOutputFbo != nullptr ? m_sInitParam.pOutputFbo->lOpacity : 100;

    if (m_pRender->BeginRender(&m_sRenderParam) != XERR_NONE) XOS_ThrowException();
    if (m_pRender->RenderLayer(&layer) != XERR_NONE) XOS_ThrowException();
    if (m_pRender->EndRender() != XERR_NONE) XOS_ThrowException();
    return XERR_NONE;
}

XRESULT COmbrixEffect::VideoRecord() {
    // The newest frame drawn again, through this effect's own Render (a filter's variant), into
    // the output description the engine holds for the record: the record is what the preview
    // shows for that frame, whatever its kind and the filter.
    if (m_pRender == nullptr) return XERR_BAD_STATE;
    return Render();
}

XRESULT COmbrixEffect::CaptureToBuffer(unsigned char*, long, __tag_XBITMAP** ppOutBmp) {
    if (ppOutBmp == nullptr) return XERR_INVALID_PARAM;
    if (m_pRender == nullptr) return XERR_UNSUPPORTED;
    __tag_XBITMAP* pBmp = nullptr;
    XRESULT res = m_pRender->RenderToOutput(&pBmp);
    // The bitmap decides the outcome, not res: with a bitmap the call succeeds, without one it
    // answers XERR_UNSUPPORTED. The buffer arguments are unused; the caller receives the bitmap
    // and has to free it.
    if (pBmp == nullptr) {
        if (res != XERR_NONE) XOS_ThrowException();
        return XERR_UNSUPPORTED;
    }
    *ppOutBmp = pBmp;
    return XERR_NONE;
}

XRESULT COmbrixEffect::CaptureBigBmpToBuffer(__tag_XBITMAP** ppOutBmp, __tag_XSize sizeCapture,
                                             _tag_Ombrix_ImgData* pPicture) {
    if (ppOutBmp == nullptr) return XERR_INVALID_PARAM;
    if (m_pRender == nullptr) return XERR_UNSUPPORTED;

    XRESULT res = m_pRender->BigCaptureInitFBOAndBegin(sizeCapture, pPicture);
    if (res != XERR_NONE) {
        // Nothing was drawn into the capture framebuffers: no read-back, release them, report.
        XOS_ThrowException();
        // BigCaptureDeinitFBOAndEnd, which closes the normal path, is skipped here, so the capture
        // framebuffers are released through the shared resources.
        CXRenderResource* pResource = static_cast<CXRenderResource*>(m_sInitParam.pRenderResource);
        if (pResource != nullptr) pResource->DeinitCaptureResource();
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEffect::CaptureBigBmpToBuffer(): [ERROR] XNULL==pOutBmp, res==%d",
                  static_cast<int>(res));
        return res;
    }

    __tag_XBITMAP* pBmp = nullptr;
    res = m_pRender->BigCaptureDeinitFBOAndEnd(&pBmp, sizeCapture);
    if (pBmp == nullptr) {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEffect::CaptureBigBmpToBuffer(): [ERROR] XNULL==pOutBmp, res==%d",
                  static_cast<int>(res));
        return XERR_UNSUPPORTED;
    }
    *ppOutBmp = pBmp;
    return XERR_NONE;
}
