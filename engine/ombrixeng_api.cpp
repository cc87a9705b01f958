// The flat engine interface: each function checks the handle and calls the engine member of the
// same name.
#include "engine/ombrixeng_api.h"

#include "engine/ombrixeng.h"
#include "platform/xplatform.h"

// Turns the opaque handle of the flat interface back into a COmbrixEng and forwards each call to
// it. OmbrixEng_Create hands out the object's address as the handle, the other calls borrow it,
// and OmbrixEng_Destroy ends its life, after which the handle must not be used again. No state is
// kept here and no lock is taken, so ordering between threads is left to the engine object. Apart
// from Create and isFaceBeautyEnabled, argument pointers pass through unchecked and the engine
// member decides what a null one means.
#define OMBRIX_TAG "OMBRIX_ENG"

static inline COmbrixEng* AsEngine(void* hEngine) {
    // The cast cannot check the type: the pointer must be exactly the one OmbrixEng_Create stored,
    // which was converted to void* from COmbrixEng*.
    return static_cast<COmbrixEng*>(hEngine);
}

// The handle is written only after Init succeeds. On failure *phEngine keeps its old value, so
// callers must go by the result and not by the handle.
XRESULT OmbrixEng_Create(_tag_OmbrixEng_InitParam* pInitParam, void** phEngine) {
    if (pInitParam == nullptr || phEngine == nullptr) return XERR_INVALID_PARAM;
    XOS_Trace(OMBRIX_TAG, "================= Enter Ombrix Engine 0721 v =================");
    // The class declares its operator new noexcept, so a failed allocation gives null here instead
    // of throwing, and the test below can answer 4.
    COmbrixEng* pEng = new COmbrixEng();
    if (pEng == nullptr) return XERR_NO_MEMORY;
    XRESULT res = pEng->Init(pInitParam);
    if (res != XERR_NONE) {
        XOS_Trace(OMBRIX_TAG, "==>OmbrixEng_Create(): [ERROR], init result is 0x%x", static_cast<unsigned int>(res));
        delete pEng;
        return res;
    }
    *phEngine = pEng;
    return XERR_NONE;
}

XRESULT OmbrixEng_Destroy(void* hEngine) {
    if (hEngine == nullptr) return XERR_NONE;
    COmbrixEng* pEng = AsEngine(hEngine);
    // The answer of Deinit is dropped, so the object is deleted and 0 returned even if it reports
    // an error. The destructor runs Deinit again, which relies on it being idempotent.
    pEng->Deinit();
    delete pEng;
    XOS_Trace(OMBRIX_TAG, "========================Exit Ombrix Engine 0721 v =======================");
    return XERR_NONE;
}

XRESULT OmbrixEng_PushCameraImgData(void* hEngine, _tag_Ombrix_ImgData* pImgData) {
    return hEngine ? AsEngine(hEngine)->PushCameraImgData(pImgData) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_PushOutputFbo(void* hEngine, _tag_Ombrix_OutputFbo* pOutputFbo) {
    return hEngine ? AsEngine(hEngine)->PushCameraOutputFbo(pOutputFbo) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_SelectEffect(void* hEngine, _tag_Ombrix_EffectParam* pEffectParam) {
    return hEngine ? AsEngine(hEngine)->SelectEffect(pEffectParam) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_CaptureToBuffer(void* hEngine, unsigned char* pBuffer, long lSize) {
    return hEngine ? AsEngine(hEngine)->CaptureToBuffer(pBuffer, lSize) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_CaptureToBigBmp(void* hEngine, _tag_Ombrix_ImgData* pPicture, __tag_XSize sizeCapture) {
    // Traced before the handle is tested, so a call with a null handle shows up in the log too.
    XOS_Trace(OMBRIX_TAG, "==>OmbrixEng_CaptureToBigBmp(): Enter... sizeCapture(%d, %d)",
              static_cast<int>(sizeCapture.lWidth), static_cast<int>(sizeCapture.lHeight));
    return hEngine ? AsEngine(hEngine)->CaptureToBigBuffer(pPicture, sizeCapture) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_CaptureToJpgFile(void* hEngine, char* szPath) {
    return hEngine ? AsEngine(hEngine)->CaptureToJpgFile(szPath) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_OnSurfaceCreated(void* hEngine) {
    return hEngine ? AsEngine(hEngine)->OnSurfaceCreated() : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_OnSurfaceChanged(void* hEngine, long lWidth, long lHeight) {
    return hEngine ? AsEngine(hEngine)->OnSurfaceChanged(lWidth, lHeight) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_OnSurfaceDrawFrame(void* hEngine) {
    return hEngine ? AsEngine(hEngine)->OnSurfaceDrawFrame() : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_OnVideoRecord(void* hEngine) {
    return hEngine ? AsEngine(hEngine)->OnVideoRecord() : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_GetStatus(void* hEngine, unsigned long* pdwStatus) {
    return hEngine ? AsEngine(hEngine)->GetStatus(pdwStatus) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_PushFaceRect(void* hEngine, __tag_XRect* pFaceRect, __tag_XSize sizeFrame, long lAngle) {
    return hEngine ? AsEngine(hEngine)->PushFaceRect(pFaceRect, sizeFrame, lAngle) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_GetFaceRect(void* hEngine, __tag_XFaceRect* pFaceRect) {
    return hEngine ? AsEngine(hEngine)->GetFaceRect(pFaceRect) : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_EnableFaceBeauty(void* hEngine, long bEnable) {
    return hEngine ? AsEngine(hEngine)->EnableFaceBeauty(bEnable) : XERR_INVALID_PARAM;
}

// The member returns its flag directly, so the output pointer has to be checked here. On 2 nothing
// is written through it.
XRESULT OmbrixEng_isFaceBeautyEnabled(void* hEngine, unsigned long* pbEnabled) {
    if (hEngine == nullptr || pbEnabled == nullptr) return XERR_INVALID_PARAM;
    *pbEnabled = static_cast<unsigned long>(AsEngine(hEngine)->isFaceBeautyEnabled());
    return XERR_NONE;
}

long OmbrixEng_GetMaxSupportedGpuSize(void* hEngine) {
    return hEngine ? AsEngine(hEngine)->GetMaxSupportedGpuCaptureSize() : XERR_INVALID_PARAM;
}

XRESULT OmbrixEng_EnableDebuglogOutput(long bEnable) {
    // Every non-zero value is reduced to 1 before it reaches the platform layer.
    XOS_SetDebugOutput(bEnable ? 1 : 0);
    return XERR_NONE;
}
