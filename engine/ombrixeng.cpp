// COmbrixEng: status machine, frame intake, requests and the GL-thread steps.
#include "engine/ombrixeng.h"

#include <stdint.h>
#include <stdio.h>

#include "gltoolkit/xgl.h"
#include "gltoolkit/xglutility.h"
#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "platform/xglcontext.h"
#include "platform/xplatform.h"

// Runs the engine as a status machine between application calls and the GL thread. Callers push
// frames, output descriptions and requests, which are copied and, for requests, change the status;
// the surface calls read the status, do the GL work, set the next status and notify. The frame
// lock guards the stored frame and its pixels, the request mutex ties a status decision to its
// data, and the output mutex guards the output description, which each surface call first copies
// into a snapshot. Init creates the frame lock, and the first effect is built by OnSurfaceCreated,
// or by OnSurfaceChanged if the status is still PREPARING.
#define OMBRIX_TAG "OMBRIX_ENG"

namespace {

// Neutral chroma: what fills a chroma tail the camera did not deliver.
const unsigned char kNeutralChroma = 0x80;

// A memory frame as the engine stores it: packed rows, NV chroma right after the luma plane.
struct MemoryFrameLayout {
    unsigned long dwFormat;
    long lWidth;
    long lHeight;
    long lSrcPitch;       // caller's row pitch in bytes (0 already replaced by the packed row)
    long lRowBytes;       // packed row: width x bytes per pixel
    long lPackedBytes;    // the stored data size
    const unsigned char* pSrcChroma;  // NV: caller's chroma rows (pitch lSrcPitch)
    long lChromaAvail;    // NV: chroma bytes the caller delivered
};

// Checks a memory frame against its data size (all sizes in 64 bits) and describes how to pack
// it. 3 for other formats; 2 for a null first plane, a pitch below the packed row or a data size
// that does not cover the picture (NV: the luma plane at least).
XRESULT CheckMemoryFrame(const _tag_Ombrix_ImgData* f, MemoryFrameLayout* out) {
    const unsigned long fmt = f->sBitmap.format;
    // The format is judged before anything else, so an unknown one answers XERR_UNSUPPORTED even
    // with a null plane. PushCameraImgData picks its trace by that code.
    if (fmt != XBMP_FMT_BGRA32 && fmt != XBMP_FMT_NV21 && fmt != XBMP_FMT_NV12) return XERR_UNSUPPORTED;
    if (f->sBitmap.plane[0] == nullptr) return XERR_INVALID_PARAM;
    const long w = f->sBitmap.width;
    const long h = f->sBitmap.height;
    if (w < 1 || h < 1) return XERR_INVALID_PARAM;
    // For NV formats this counts the luma plane alone; chroma is sized separately below.
    const long bpp = fmt == XBMP_FMT_BGRA32 ? 4 : 1;
    const long rowBytes = w * bpp;
    long pitch = f->sBitmap.pitch[0];
    if (pitch == 0) pitch = rowBytes;
    if (pitch < rowBytes) return XERR_INVALID_PARAM;
    const long dataSize = f->lDataSize;
    // Every factor is below 2^33, so no product below overflows 64 bits.
    const long need = pitch * (h - 1) + rowBytes;
    // The last row needs no padding: NV21 at 1080 x 1920 with pitch 1088 needs 1088 * 1919 + 1080
    // = 2088952 bytes. Missing chroma is no reason to refuse, since PackMemoryFrame fills it in.
    if (dataSize < need) return XERR_INVALID_PARAM;

    out->dwFormat = fmt;
    out->lWidth = w;
    out->lHeight = h;
    out->lSrcPitch = pitch;
    out->lRowBytes = rowBytes;
    out->pSrcChroma = nullptr;
    out->lChromaAvail = 0;
    if (fmt == XBMP_FMT_BGRA32) {
        out->lPackedBytes = rowBytes * h;
        return XERR_NONE;
    }
    // Halves round down, so an odd last row has no chroma of its own: 6 x 5 gives 2 * 3 * 2 = 12
    // chroma bytes after 30 luma bytes, 42 packed.
    const long chromaBytes = 2 * (w >> 1) * (h >> 1);
    out->lPackedBytes = w * h + chromaBytes;
    const long lumaRegion = pitch * h;
    // Chroma is counted from the end of the full luma region, padding included, and this count
    // also limits reads through plane[1]. A 4 x 4 frame with pitch 4 and 20 data bytes has 20 - 16
    // = 4 of its 8 chroma bytes. At zero the pointer is nulled and nothing is read.
    out->lChromaAvail = dataSize > lumaRegion ? dataSize - lumaRegion : 0;
    out->pSrcChroma = f->sBitmap.plane[1] != nullptr ? f->sBitmap.plane[1] : f->sBitmap.plane[0] + lumaRegion;
    if (out->lChromaAvail == 0) out->pSrcChroma = nullptr;
    return XERR_NONE;
}

// Copies the frame's pixels into dst (lPackedBytes bytes), reading only what CheckMemoryFrame
// found inside the caller's data.
void PackMemoryFrame(const _tag_Ombrix_ImgData* f, const MemoryFrameLayout& L, unsigned char* dst) {
    const unsigned char* src = f->sBitmap.plane[0];
    const long h = L.lHeight;
    // Without padding the plane is one block. Otherwise each row is copied at its packed width, so
    // the padding after the last row, which the size check does not require, is not read.
    if (L.lSrcPitch == L.lRowBytes) {
        XMemCpy(dst, src, L.lRowBytes * h);
    } else {
        for (long y = 0; y < h; ++y) XMemCpy(dst + y * L.lRowBytes, src + y * L.lSrcPitch, L.lRowBytes);
    }
    if (L.dwFormat == XBMP_FMT_BGRA32) return;

    unsigned char* dstC = dst + L.lRowBytes * h;
    const long cw = 2 * (L.lWidth >> 1);
    const long ch = h >> 1;
    if (cw == 0 || ch == 0) return;
    // The block copy needs both matching row widths and a complete chroma plane; anything less
    // goes through the row loop.
    if (L.lSrcPitch == cw && L.lChromaAvail >= cw * ch) {
        XMemCpy(dstC, L.pSrcChroma, cw * ch);
        return;
    }
    // Each row takes what is left of the caller's chroma and the rest turns neutral. With cw 4,
    // pitch 4 and 6 bytes available, row 0 copies 4, row 1 copies 2 and fills 2. Once nothing is
    // left n is 0, so a null pSrcChroma is not touched. Without the fill, the frame buffer's
    // previous contents would show as colour.
    for (long y = 0; y < ch; ++y) {
        long avail = L.lChromaAvail - y * L.lSrcPitch;
        long n = avail < 0 ? 0 : (avail > cw ? cw : avail);
        if (n > 0) XMemCpy(dstC + y * cw, L.pSrcChroma + y * L.lSrcPitch, n);
        if (n < cw) XMemSet(dstC + y * cw + n, kNeutralChroma, cw - n);
    }
}

// The stored record of a packed memory frame in buf.
void FillMemoryRecord(_tag_Ombrix_ImgData* rec, const _tag_Ombrix_ImgData* f, const MemoryFrameLayout& L,
                      unsigned char* buf) {
    // Layout comes from the packed copy, while valid rectangle and angles come from the caller.
    // Fields not set here, such as the texture name and matrix, keep what rec already held.
    rec->lDataType = OMBRIX_DATATYPE_MEMORY;
    rec->sBitmap.format = L.dwFormat;
    rec->sBitmap.width = static_cast<int32_t>(L.lWidth);
    rec->sBitmap.height = static_cast<int32_t>(L.lHeight);
    rec->sBitmap.plane[0] = buf;
    if (L.dwFormat == XBMP_FMT_BGRA32) {
        rec->sBitmap.pitch[0] = static_cast<int32_t>(L.lRowBytes);
        rec->sBitmap.pitch[1] = 0;
        rec->sBitmap.pitch[2] = 0;
        rec->sBitmap.plane[1] = nullptr;
        rec->sBitmap.plane[2] = nullptr;
    } else {
        // The interleaved chroma follows the luma plane: V first for NV21, U first for NV12.
        rec->sBitmap.pitch[0] = rec->sBitmap.pitch[1] = rec->sBitmap.pitch[2] = static_cast<int32_t>(L.lWidth);
        // For a 4 x 4 frame the chroma planes start at buf + 16 and buf + 17, two views of the
        // same interleaved bytes. All three planes point into buf, so the record is valid only as
        // long as buf is.
        rec->sBitmap.plane[1] = buf + L.lWidth * L.lHeight;
        rec->sBitmap.plane[2] = rec->sBitmap.plane[1] + 1;
    }
    rec->lDataSize = L.lPackedBytes;
    rec->rcValid = f->rcValid;
    rec->lSensorInstallRotAngle = f->lSensorInstallRotAngle;
    rec->lDeviceRotAngle = f->lDeviceRotAngle;
}

// Keeps the low 32 bits to suit the %x traces, so on a 64-bit platform two different pointers can
// print alike. Use it for traces, not for comparing.
inline unsigned int TraceHex(const void* p) {
    return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(p));
}

// Passing null to a %s conversion is undefined, so an absent string is traced as an empty one.
inline const char* TraceStr(const char* s) {
    return s != nullptr ? s : "";
}

// GL addresses framebuffers and viewports with 32-bit signed coordinates: a rectangle or side
// beyond that range can be drawn nowhere, and the differences and doubled coordinates the draw
// passes compute from it would overflow. Every value a caller hands in for those is checked
// against this range when it arrives.
bool IsGlCoordinate(long v) { return v >= INT32_MIN && v <= INT32_MAX; }

bool IsGlRect(const __tag_XRect& rc) {
    return IsGlCoordinate(rc.left) && IsGlCoordinate(rc.top) && IsGlCoordinate(rc.right) && IsGlCoordinate(rc.bottom);
}


// True when draws into `fbo` reach a picture: the window (0), or a complete framebuffer of the
// current context. A name that is no framebuffer is never bound (binding would make an empty
// one in the app's context). The framebuffer binding is left as it was.
bool IsDrawableFramebuffer(long lFbo) {
    if (lFbo == 0) return true;
    // The range is tested before the cast because a GL name has 32 bits: 0x100000005 would turn
    // into 5 and could name some other framebuffer.
    if (lFbo < 0 || lFbo > 0xffffffffL || !glIsFramebuffer(static_cast<GLuint>(lFbo))) return false;
    GLint old = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &old);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(lFbo));
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(old));
    return complete;
}

// Who asks for an effect with fallback (each has its own failure trace).
enum EffectCaller { kCallerSurfaceCreated, kCallerSurfaceChanged, kCallerDrawFrame };

}  // namespace

// ------------------------------------------------------------------ construction

void* COmbrixEng::operator new(size_t size) noexcept {
    // Being noexcept, a null from here makes the new expression yield null without running the
    // constructor, so whoever creates an engine has to test the pointer.
    return XMemAlloc(static_cast<long>(size));
}

void COmbrixEng::operator delete(void* p) noexcept {
    XMemFree(p);
}

COmbrixEng::COmbrixEng()
    : m_hEvent(nullptr),
      m_hFrameLock(nullptr),
      m_pFrameBuf(nullptr),
      m_lFrameBufSize(0),
      m_lFrameLockCount(0),
      m_pBigCaptureBuf(nullptr),
      m_bBigCaptureRequest(0),
      m_lLiveEffectID(-1),
      m_bInited(0),
      m_pGLContext(nullptr),
      m_bEffectDrewFrame(0),
      m_bRunningNoteOwed(0),
      m_bHasFrame(0) {
    XMemSet(&m_sInitParam, 0, sizeof(m_sInitParam));
    m_sizeSurface.lWidth = m_sizeSurface.lHeight = 0;
    XMemSet(&m_sCurFrame, 0, sizeof(m_sCurFrame));
    XMemSet(&m_sBigCapturePic, 0, sizeof(m_sBigCapturePic));
    m_sizeCapture.lWidth = m_sizeCapture.lHeight = 0;
    m_sizeLastDraw.lWidth = m_sizeLastDraw.lHeight = 0;
    XMemSet(&m_sOutputFbo, 0, sizeof(m_sOutputFbo));
    XMemSet(&m_sOutputFboSnap, 0, sizeof(m_sOutputFboSnap));
    // In IDLE, effect selection and captures are refused; Init opens the engine for selection by
    // moving to PREPARING. Until then m_bInited is 0 and Deinit does nothing.
    m_svStatus.SetDwordValue(OMBRENG_STATUS_IDLE);
}

COmbrixEng::~COmbrixEng() {
    Deinit();
}

XRESULT COmbrixEng::Init(_tag_OmbrixEng_InitParam* pInitParam) {
    if (pInitParam == nullptr) return XERR_INVALID_PARAM;
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::Init(0x%x): Enter", TraceHex(pInitParam));
    // Initialising a live engine first ends it completely: effect, stored frame, pending capture
    // and frame lock all go before new ones are made.
    if (m_bInited) Deinit();

    m_sInitParam = *pInitParam;
    CXImgUtility::Init();
    ClearCurrentFrame();
    m_hFrameLock = XMutexCreate();
    if (m_hFrameLock == nullptr) {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::Init(): [ERROR] fail to create NV21 lock!");
        // m_bInited is still 0 at this point, so Deinit will have nothing to undo. Wiping the
        // record also drops the callback, and Notify stays silent.
        XMemSet(&m_sInitParam, 0, sizeof(m_sInitParam));
        return XERR_NO_MEMORY;
    }
    SetStatusValue(OMBRENG_STATUS_PREPARING);
    _tag_Ombrix_EffectParam none;
    XMemSet(&none, 0, sizeof(none));
    // The all-zero selection is the same record CreateEffectWithFallback uses for its fallback. A
    // SelectEffect made before the surface exists replaces it, so the first effect built is
    // already the chosen one.
    m_svEffectParam.SetStructValue(&none, sizeof(none));
    {
        std::lock_guard<std::mutex> lock(m_mtxOutput);
        // COmbrixEffect::Render takes its layer opacity from the snapshot of this description, so
        // it starts at full level until the application pushes its own.
        m_sOutputFbo.lOpacity = 100;
    }
    m_sOutputFboSnap.lOpacity = 100;
    m_bInited = 1;
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::Init(): Exit, successful");
    return XERR_NONE;
}

XRESULT COmbrixEng::Deinit() {
    if (!m_bInited) return XERR_NONE;
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::Deinit(): Enter");
    {
        // Dropping RUNNING to IDLE under the request mutex means a capture or selection arriving
        // afterwards is refused, and a picture being stored by CaptureToBigBuffer is either
        // complete or not yet there when it is released.
        std::lock_guard<std::mutex> lock(m_mtxRequest);
        if (GetStatusValue() == OMBRENG_STATUS_RUNNING) SetStatusValue(OMBRENG_STATUS_IDLE);
        ReleaseBigCapturePicture();
    }
    // With the engine's own context current, its GL objects are deleted; anywhere else (usually
    // no context at all) they are only forgotten, and the context's destruction frees them.
    if (m_pGLContext != nullptr && XOS_GetCurrentGLContext() == m_pGLContext) {
        // The effect goes first because its creation record points at m_RenderResource; the shared
        // objects are deleted once nothing built on them remains.
        DestroyEffect(1);
        m_RenderResource.DeinitCaptureResource();
        m_RenderResource.DestroyGlResource();
        m_RecordFbo.Deinit(1);
    } else {
        m_RenderResource.ResetGlResource();
        DestroyEffect(0);
        m_RecordFbo.Deinit(0);
    }
    m_pGLContext = nullptr;
    m_bRunningNoteOwed.store(0);
    if (m_hEvent != nullptr) {
        XEventDestroy(m_hEvent);
        m_hEvent = nullptr;
    }
    // Taking the lock waits for a reader between LockCameraImgData and UnlockCameraImgData, who
    // still uses the pixels in m_pFrameBuf. It is released again before XMutexDestroy, since a
    // held mutex must not be destroyed.
    XMutexLock(m_hFrameLock);
    XMemFree(m_pFrameBuf);
    m_pFrameBuf = nullptr;
    m_lFrameBufSize = 0;
    ClearCurrentFrame();
    XMutexUnlock(m_hFrameLock);
    XMutexDestroy(m_hFrameLock);
    m_hFrameLock = nullptr;
    m_bInited = 0;
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::Deinit(): Exit");
    return XERR_NONE;
}

// ------------------------------------------------------------------ small helpers

unsigned long COmbrixEng::GetStatusValue() {
    return m_svStatus.GetDwordValue();
}

void COmbrixEng::SetStatusValue(unsigned long dwStatus) {
    m_svStatus.SetDwordValue(dwStatus);
}

void COmbrixEng::DebugSetStatus(unsigned long dwStatus) {
    // Changes the status without checking the transition and without notifying; the mutex keeps it
    // from falling in the middle of a request's decision.
    std::lock_guard<std::mutex> lock(m_mtxRequest);
    SetStatusValue(dwStatus);
}

long COmbrixEng::GetSelectedEffectID() {
    _tag_Ombrix_EffectParam sel;
    GetSelection(&sel);
    return sel.lEffectID;
}

void COmbrixEng::GetSelection(_tag_Ombrix_EffectParam* pOut) {
    // Copies the whole selection out, so the caller works on its own record while SelectEffect may
    // store another. The path is terminated again to make the copy usable as a C string.
    m_svEffectParam.GetStructValue(pOut, sizeof(*pOut));
    pOut->szResPath[OMBRIX_RESPATH_SIZE - 1] = '\0';
}

void COmbrixEng::Notify(unsigned long dwCode, unsigned long p1, long p2, long p3) {
    // The callback runs on the calling thread. Callers in this class hold neither the request nor
    // the output mutex at that moment, so the application may call SelectEffect from inside it;
    // notifying under m_mtxRequest would deadlock there.
    if (m_sInitParam.fnNotifyCallbk != nullptr) m_sInitParam.fnNotifyCallbk(m_sInitParam.pUserData, dwCode, p1, p2, p3);
}

void COmbrixEng::TakeOutputSnapshot() {
    std::lock_guard<std::mutex> lock(m_mtxOutput);
    // One surface call works with one description from start to end, even when PushCameraOutputFbo
    // replaces it meanwhile. CreateEffect gives effects the address of this snapshot, so they see
    // each new copy without being rebuilt.
    m_sOutputFboSnap = m_sOutputFbo;
}

void COmbrixEng::ClearCurrentFrame() {
    // The record's planes may point into m_pFrameBuf, so the caller must hold the frame lock. Init
    // calls this before that lock has been created.
    XMemSet(&m_sCurFrame, 0, sizeof(m_sCurFrame));
    m_bHasFrame.store(0);
}

void COmbrixEng::ReleaseBigCapturePicture() {
    // The picture record points into this buffer, so both are cleared together with the request
    // flag. The caller holds m_mtxRequest.
    XMemFree(m_pBigCaptureBuf);
    m_pBigCaptureBuf = nullptr;
    XMemSet(&m_sBigCapturePic, 0, sizeof(m_sBigCapturePic));
    m_bBigCaptureRequest = 0;
}

long COmbrixEng::HasCurrentFrame() {
    return m_bHasFrame.load();
}

void COmbrixEng::NotifyRunningIfOwed() {
    // The exchange reads and clears the flag in one step, so an owed note is sent once.
    if (m_bRunningNoteOwed.exchange(0) != 0)
        Notify(OMBRENG_NOTIFY_STATUS_CHANGED, 0, static_cast<long>(OMBRENG_STATUS_RUNNING), 0);
}

XRESULT COmbrixEng::EnsureFrameBuffer(long lBytes) {
    // The buffer grows and is then reused: after a 1080 x 1920 NV21 frame (3110400 bytes), a 1280
    // x 720 one (1382400 bytes) needs no allocation. The caller holds the frame lock.
    if (m_pFrameBuf != nullptr && m_lFrameBufSize >= lBytes) return XERR_NONE;
    // The old block is freed before the new one is requested, so its contents are lost either way.
    // On failure pointer and size are both zero, and the caller must clear m_sCurFrame, whose
    // planes may still point at the freed block.
    XMemFree(m_pFrameBuf);
    m_pFrameBuf = static_cast<unsigned char*>(XMemAlloc(lBytes));
    m_lFrameBufSize = m_pFrameBuf != nullptr ? lBytes : 0;
    return m_pFrameBuf != nullptr ? XERR_NONE : XERR_NO_MEMORY;
}

// ------------------------------------------------------------------ frame intake

XRESULT COmbrixEng::PushCameraImgData(_tag_Ombrix_ImgData* f) {
    if (f == nullptr) return XERR_INVALID_PARAM;
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::PushCameraData(): data type = %ld", f->lDataType);
    if (f->sBitmap.width < 1 || f->sBitmap.height < 1) return XERR_INVALID_PARAM;
    // A refusal up to here leaves the stored frame in force. A memory frame refused further down
    // clears it instead.
    if (!IsGlRect(f->rcValid)) return XERR_INVALID_PARAM;

    // A texture frame is stored by name alone, so what gets drawn is whatever the texture holds at
    // draw time. The memory buffer is kept for a later memory frame.
    if (f->lDataType != OMBRIX_DATATYPE_MEMORY) {
        if (XMutexLock(m_hFrameLock) != XERR_NONE) return XERR_BAD_STATE;
        m_sCurFrame.lDataType = f->lDataType;
        m_sCurFrame.sBitmap.width = f->sBitmap.width;
        m_sCurFrame.sBitmap.height = f->sBitmap.height;
        m_sCurFrame.bOESTexture = f->bOESTexture;
        m_sCurFrame.lTextureId = f->lTextureId;
        m_sCurFrame.rcValid = f->rcValid;
        XMemCpy(m_sCurFrame.fTexMatrix, f->fTexMatrix, sizeof(m_sCurFrame.fTexMatrix));
        m_sCurFrame.lSensorInstallRotAngle = f->lSensorInstallRotAngle;
        m_sCurFrame.lDeviceRotAngle = f->lDeviceRotAngle;
        m_bHasFrame.store(1);
        XMutexUnlock(m_hFrameLock);
        return XERR_NONE;
    }

    MemoryFrameLayout layout;
    // The check reads just the caller's record and runs outside the lock. Its result waits until
    // the lock is held, because a refusal also has to clear the stored frame.
    XRESULT res = CheckMemoryFrame(f, &layout);
    if (XMutexLock(m_hFrameLock) != XERR_NONE) return XERR_BAD_STATE;
    if (res == XERR_NONE) res = EnsureFrameBuffer(layout.lPackedBytes);
    if (res != XERR_NONE) {
        if (res == XERR_UNSUPPORTED) {
            XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::PushCamerData(): [ERROR] UNSUPPORTED DATA FORMAT");
        } else if (res == XERR_NO_MEMORY) {
            XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::PushCameraData(): no memory for data buffer, size = %ld",
                      f->lDataSize);
        }
        // No plane is left pointing at data that was refused or released.
        ClearCurrentFrame();
        XMutexUnlock(m_hFrameLock);
        return res;
    }
    // Pixels and record change under the same lock, so a reader gets neither a half-copied picture
    // nor new sizes over old pixels. The has-frame flag is raised last, when both are in place.
    PackMemoryFrame(f, layout, m_pFrameBuf);
    FillMemoryRecord(&m_sCurFrame, f, layout, m_pFrameBuf);
    m_bHasFrame.store(1);
    XMutexUnlock(m_hFrameLock);
    return XERR_NONE;
}

long COmbrixEng::LockCameraImgData(void* pUserData, _tag_Ombrix_ImgData* pOut) {
    COmbrixEng* pEng = static_cast<COmbrixEng*>(pUserData);
    if (pEng == nullptr || pOut == nullptr) return XERR_INVALID_PARAM;
    if (XMutexLock(pEng->m_hFrameLock) != XERR_NONE) return XERR_BAD_STATE;
    *pOut = pEng->m_sCurFrame;
    // The record is copied but its pixels stay in m_pFrameBuf, so the lock remains held on return
    // and PushCameraImgData on another thread waits. Each successful call needs an
    // UnlockCameraImgData; the count tells that function whether a lock is outstanding.
    pEng->m_lFrameLockCount.fetch_add(1);
    return XERR_NONE;
}

long COmbrixEng::UnlockCameraImgData(void* pUserData, _tag_Ombrix_ImgData*) {
    COmbrixEng* pEng = static_cast<COmbrixEng*>(pUserData);
    if (pEng == nullptr) return XERR_INVALID_PARAM;
    long n = pEng->m_lFrameLockCount.load();
    // The count drops only from a positive value, so a surplus unlock does not release a mutex
    // nobody took: from 1, the first call goes to 0 and unlocks, the second reads 0 and leaves. A
    // failed exchange reloads n, and the loop tests it again.
    while (n > 0) {
        if (pEng->m_lFrameLockCount.compare_exchange_weak(n, n - 1)) {
            XMutexUnlock(pEng->m_hFrameLock);
            break;
        }
    }
    return XERR_NONE;
}

XRESULT COmbrixEng::PushCameraOutputFbo(_tag_Ombrix_OutputFbo* pOutputFbo) {
    if (pOutputFbo == nullptr) return XERR_INVALID_PARAM;
    if (!IsGlRect(pOutputFbo->rcOutput) || !IsGlCoordinate(pOutputFbo->lWidth) ||
        !IsGlCoordinate(pOutputFbo->lHeight)) {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::PushCameraOutputFbo(): [ERROR] output rectangle or size beyond 32-bit coordinates");
        return XERR_INVALID_PARAM;  // the description in force stays
    }
    std::lock_guard<std::mutex> lock(m_mtxOutput);
    // Takes effect with the next surface or record call, which snapshots it; a step already under
    // way keeps the description it started with.
    m_sOutputFbo = *pOutputFbo;
    return XERR_NONE;
}

// ------------------------------------------------------------------ requests

XRESULT COmbrixEng::SelectEffect(_tag_Ombrix_EffectParam* p) {
    if (p == nullptr) return XERR_INVALID_PARAM;
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::SelectEffect(): Enter");
    unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = XERR_NONE;
    {
        // Selection and status change together under this mutex, so a GL step comparing the two
        // cannot see one without the other.
        std::lock_guard<std::mutex> lock(m_mtxRequest);
        unsigned long dwStatus = GetStatusValue();
        if (dwStatus == OMBRENG_STATUS_PREPARING || dwStatus == OMBRENG_STATUS_RUNNING) {
            _tag_Ombrix_EffectParam cur;
            GetSelection(&cur);
            // Identifiers are compared with the stored selection, not with the live effect. The
            // same identifier with another path changes nothing, and an effect that failed and was
            // replaced by the fallback is not retried by selecting it again.
            if (cur.lEffectID != p->lEffectID) {
                _tag_Ombrix_EffectParam sel = *p;
                sel.szResPath[OMBRIX_RESPATH_SIZE - 1] = '\0';
                m_svEffectParam.SetStructValue(&sel, sizeof(sel));
                // In PREPARING storing is enough, since the first effect is built from the
                // selection anyway. In RUNNING the new status makes the next draw step rebuild.
                if (dwStatus == OMBRENG_STATUS_RUNNING) SetStatusValue(OMBRENG_STATUS_EFFECTSELECTING);
            }
        } else {
            XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::SelectEffect(): [ERROR] bad status, status=0x%x",
                      static_cast<unsigned int>(dwStatus));
            res = XERR_BAD_STATE;
        }
    }
    XOS_Trace(OMBRIX_TAG, "   COmbrixEng::SelectEffect(): Exit, effectId=0x%x, res=0x%x, cost_time=%ldms",
              static_cast<unsigned int>(p->lEffectID), static_cast<unsigned int>(res),
              static_cast<long>(XOS_GetCurrTimeStamp() - t0));
    return res;
}

XRESULT COmbrixEng::CaptureToBuffer(unsigned char* pBuffer, long lSize) {
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::CaptureToBuffer(): Enter with param: 0x%x, %ld", TraceHex(pBuffer), lSize);
    XRESULT res = XERR_NONE;
    {
        std::lock_guard<std::mutex> lock(m_mtxRequest);
        unsigned long dwStatus = GetStatusValue();
        if (dwStatus == OMBRENG_STATUS_RUNNING) {
            // This just places the request: the next draw step takes the picture and hands it over
            // with the capture-done notification. The buffer arguments are traced and otherwise
            // unused.
            SetStatusValue(OMBRENG_STATUS_CAPTURING);
        } else {
            XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::CaptureToBuffer(): [ERROR] bad status, status=0x%x",
                      static_cast<unsigned int>(dwStatus));
            res = XERR_BAD_STATE;
        }
    }
    if (res == XERR_NONE) XOS_Trace(OMBRIX_TAG, "   COmbrixEng::CaptureToBuffer(): Exit, res=0x%x", 0u);
    return res;
}

XRESULT COmbrixEng::CaptureToBigBuffer(_tag_Ombrix_ImgData* f, __tag_XSize sizeCapture) {
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::CaptureToBigBuffer(): Enter... sizeCapture(%d, %d)",
              static_cast<int>(sizeCapture.lWidth), static_cast<int>(sizeCapture.lHeight));
    if (f == nullptr || sizeCapture.lWidth < 1 || sizeCapture.lHeight < 1) return XERR_INVALID_PARAM;
    if (GetStatusValue() != OMBRENG_STATUS_RUNNING) {  // early out; decided again under the lock
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::CaptureToBigBuffer(): [ERROR] bad status, status=0x%x",
                  static_cast<unsigned int>(GetStatusValue()));
        return XERR_BAD_STATE;
    }
    // The picture must be a memory picture: its pixels are copied at once, since the caller may
    // release them as soon as this call returns.
    if (f->lDataType != OMBRIX_DATATYPE_MEMORY) return XERR_UNSUPPORTED;
    if (f->sBitmap.width < 1 || f->sBitmap.height < 1) return XERR_INVALID_PARAM;
    MemoryFrameLayout layout;
    XRESULT res = CheckMemoryFrame(f, &layout);
    if (res != XERR_NONE) return res;
    unsigned char* pCopy = static_cast<unsigned char*>(XMemAlloc(layout.lPackedBytes));
    if (pCopy == nullptr) return XERR_NO_MEMORY;
    // Allocation and copying are done before taking the mutex, so a large picture does not hold up
    // other requests or the GL thread. The price is that the copy may turn out unneeded when the
    // status is checked again.
    PackMemoryFrame(f, layout, pCopy);

    {
        std::lock_guard<std::mutex> lock(m_mtxRequest);
        unsigned long dwStatus = GetStatusValue();
        if (dwStatus == OMBRENG_STATUS_RUNNING) {
            ReleaseBigCapturePicture();
            m_pBigCaptureBuf = pCopy;
            // Ownership has moved to m_pBigCaptureBuf. The common release at the end then frees
            // the copy only when the request was refused.
            pCopy = nullptr;
            m_sBigCapturePic = *f;
            // The assignment above took the caller's plane pointers along; this redirects them
            // into the engine's copy, which outlives the call.
            FillMemoryRecord(&m_sBigCapturePic, f, layout, m_pBigCaptureBuf);
            m_sizeCapture = sizeCapture;
            m_bBigCaptureRequest = 1;
            SetStatusValue(OMBRENG_STATUS_CAPTURING);
        } else {
            XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::CaptureToBigBuffer(): [ERROR] bad status, status=0x%x",
                      static_cast<unsigned int>(dwStatus));
            res = XERR_BAD_STATE;
        }
    }
    XMemFree(pCopy);
    if (res == XERR_NONE) XOS_Trace(OMBRIX_TAG, "   COmbrixEng::CaptureToBigBuffer(): Exit, res=0x%x", 0u);
    return res;
}

XRESULT COmbrixEng::CaptureToJpgFile(char* szPath) {
    if (szPath == nullptr) return XERR_INVALID_PARAM;
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::CaptureToJpgFile(): Enter with param: %s", szPath);
    // The engine has no file writer: refuse instead of reporting a capture that writes nothing.
    return XERR_UNSUPPORTED;
}

XRESULT COmbrixEng::GetStatus(unsigned long* pdwStatus) {
    if (pdwStatus == nullptr) return XERR_INVALID_PARAM;
    *pdwStatus = GetStatusValue();
    return XERR_NONE;
}

XRESULT COmbrixEng::PushFaceRect(__tag_XRect* pFaceRect, __tag_XSize sizeFrame, long lAngle) {
    if (pFaceRect == nullptr) return XERR_INVALID_PARAM;
    XOS_Trace(OMBRIX_TAG,
              "==>COmbrixEng::PushFaceRect(): pFaceRect(%d, %d, %d, %d), sizeNV21(%d, %d), lRotAngle(%d)",
              static_cast<int>(pFaceRect->left), static_cast<int>(pFaceRect->top),
              static_cast<int>(pFaceRect->right), static_cast<int>(pFaceRect->bottom),
              static_cast<int>(sizeFrame.lWidth), static_cast<int>(sizeFrame.lHeight), static_cast<int>(lAngle));
    XRESULT res = m_EffectMgr.Effect_SetFaceRect(pFaceRect, sizeFrame, lAngle);
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::PushFaceRect(): Exit (res = %d)", static_cast<int>(res));
    return res;
}

XRESULT COmbrixEng::GetFaceRect(__tag_XFaceRect* pFaceRect) {
    return pFaceRect == nullptr ? XERR_INVALID_PARAM : XERR_NONE;
}

XRESULT COmbrixEng::EnableFaceBeauty(long) {
    return XERR_NONE;
}

long COmbrixEng::isFaceBeautyEnabled() const {
    return 0;
}

long COmbrixEng::GetMaxSupportedGpuCaptureSize() {
    return m_RenderResource.GetSupportMaxFboSize();
}

// ------------------------------------------------------------------ effects (GL thread)

XRESULT COmbrixEng::CreateEffect(_tag_Ombrix_EffectParam* p) {
    if (p == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    p->szResPath[OMBRIX_RESPATH_SIZE - 1] = '\0';

    _tag_XEffect_InitParam ip;
    XMemSet(&ip, 0, sizeof(ip));
    ip.pRenderResource = &m_RenderResource;
    ip.lEffectID = p->lEffectID;
    // The init record and the path it points to belong to this call and its caller, so an effect
    // must copy what it keeps, as COmbrixEffect::Init does.
    ip.szResPath = p->szResPath;
    ip.szDebugPath = m_sInitParam.szDebugPath;
    ip.lSurfaceWidth = m_sizeSurface.lWidth;
    ip.lSurfaceHeight = m_sizeSurface.lHeight;
    ip.lShortSide = m_sizeSurface.lWidth < m_sizeSurface.lHeight ? m_sizeSurface.lWidth : m_sizeSurface.lHeight;
    ip.lLongSide = m_sizeSurface.lWidth < m_sizeSurface.lHeight ? m_sizeSurface.lHeight : m_sizeSurface.lWidth;
    ip.pOutputFbo = &m_sOutputFboSnap;
    ip.fnLockCameraImgData = &COmbrixEng::LockCameraImgData;
    ip.fnUnlockCameraImgData = &COmbrixEng::UnlockCameraImgData;
    // The frame callbacks cast this pointer back to the engine, so an effect must not outlive the
    // engine that created it.
    ip.pUserData = this;

    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::CreateEffect(): sizeRealSurface(%d, %d)",
              static_cast<int>(m_sizeSurface.lWidth), static_cast<int>(m_sizeSurface.lHeight));
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::CreateEffect(): res path = %s, debug path = %s", p->szResPath,
              TraceStr(m_sInitParam.szDebugPath));

    XRESULT res = m_EffectMgr.Effect_Create(&ip);
    if (res != XERR_NONE) {
        XOS_ThrowException();
        return res;
    }
    // A failure here does not set res; whether the creation counts as successful is decided by
    // Effect_Create and Effect_BeginAnimation.
    if (m_EffectMgr.Effect_CreateGlResource() != XERR_NONE) XOS_ThrowException();
    res = m_EffectMgr.Effect_BeginAnimation();
    if (res != XERR_NONE) {
        // The effect exists but cannot run: end it before anyone creates another.
        XOS_ThrowException();
        m_EffectMgr.Effect_Destroy(1);
    }
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::CreateEffect(): finished, effectID=0x%x, res=0x%x, costTime=%ldms",
              static_cast<unsigned int>(p->lEffectID), static_cast<unsigned int>(res),
              static_cast<long>(XOS_GetCurrTimeStamp() - t0));
    return res;
}

XRESULT COmbrixEng::DestroyEffect(long bDestroy) {
    unsigned long t0 = XOS_GetCurrTimeStamp();
    // The animation is ended while the effect still exists. Pass a non-zero bDestroy when the
    // context owning its GL objects is current, and zero when that context is lost.
    m_EffectMgr.Effect_EndAnimation();
    m_EffectMgr.Effect_Destroy(bDestroy);
    m_lLiveEffectID.store(-1);
    // The next effect has drawn nothing yet, so OnVideoRecord refuses until a draw step with a
    // frame sets this again.
    m_bEffectDrewFrame.store(0);
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::DestroyEffect(): finished, costTime=%ldms",
              static_cast<long>(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

long COmbrixEng::CreateEffectWithFallback(_tag_Ombrix_EffectParam* pSelection, int nCaller) {
    long lLive = -1;
    if (CreateEffect(pSelection) == XERR_NONE) {
        lLive = pSelection->lEffectID;
    } else {
        unsigned int id = static_cast<unsigned int>(pSelection->lEffectID);
        if (nCaller == kCallerSurfaceCreated) {
            XOS_Trace(OMBRIX_TAG,
                      "   COmbrixEng::OnSurfaceCreated(): ERROR CreateEffect [USEEXTERNALTEXTURE], effectId=0x%x, "
                      "to create none effect as default",
                      id);
        } else if (nCaller == kCallerSurfaceChanged) {
            XOS_Trace(OMBRIX_TAG,
                      "   COmbrixEng::OnSurfaceChanged(): ERROR CreateEffect, effectId=0x%x, to create none effect "
                      "as default",
                      id);
        }
        // The fallback does not touch the stored selection, which still names the effect that
        // failed. The live identifier becomes the requested one, XEFFECT_ID_NONE, or -1 when
        // neither could be created.
        _tag_Ombrix_EffectParam none;
        XMemSet(&none, 0, sizeof(none));
        if (CreateEffect(&none) == XERR_NONE) {
            lLive = XEFFECT_ID_NONE;
        } else {
            XOS_ThrowException();
        }
    }
    m_lLiveEffectID.store(lLive);
    return lLive;
}

unsigned long COmbrixEng::FinishEffectCreation(long lAppliedID) {
    std::lock_guard<std::mutex> lock(m_mtxRequest);
    const unsigned long dwStatus = GetStatusValue();
    if (dwStatus == OMBRENG_STATUS_CAPTURING) return dwStatus;  // a capture request stays pending
    _tag_Ombrix_EffectParam cur;
    GetSelection(&cur);
    // Callers pass the identifier they tried to apply, not the one that went live. If 5 was
    // applied and is still selected, the status becomes RUNNING even when the fallback runs in its
    // place; comparing the live one would rebuild on each draw. If 7 was selected meanwhile,
    // EFFECTSELECTING makes the next draw step build it.
    const unsigned long dwNew = cur.lEffectID == lAppliedID ? OMBRENG_STATUS_RUNNING : OMBRENG_STATUS_EFFECTSELECTING;
    SetStatusValue(dwNew);
    return dwNew;
}

long COmbrixEng::CreateSelectedEffect(int nCaller) {
    // Works on a copy, so a selection stored during the creation does not alter what is being
    // built; FinishEffectCreation then notices the difference.
    _tag_Ombrix_EffectParam sel;
    GetSelection(&sel);
    CreateEffectWithFallback(&sel, nCaller);
    if (FinishEffectCreation(sel.lEffectID) == OMBRENG_STATUS_RUNNING) {
        m_bRunningNoteOwed.store(0);
        Notify(OMBRENG_NOTIFY_STATUS_CHANGED, 0, static_cast<long>(OMBRENG_STATUS_RUNNING), 0);
    } else {
        // The draw step that carries out the pending request tells the application.
        m_bRunningNoteOwed.store(1);
    }
    // Answers the identifier applied, which after a fallback differs from m_lLiveEffectID.
    return sel.lEffectID;
}

bool COmbrixEng::ChangeStatus(unsigned long dwFrom, unsigned long dwTo) {
    std::lock_guard<std::mutex> lock(m_mtxRequest);
    // Test and change happen under one lock, so a status another thread has set in the meantime is
    // not overwritten. The false result lets callers skip the notification that goes with the
    // change.
    if (GetStatusValue() != dwFrom) return false;
    SetStatusValue(dwTo);
    return true;
}

// ------------------------------------------------------------------ surface calls (GL thread)

XRESULT COmbrixEng::OnSurfaceCreated() {
    unsigned long t0 = XOS_GetCurrTimeStamp();
    TakeOutputSnapshot();
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnSurfaceCreated(): Enter");
    if (GetStatusValue() == OMBRENG_STATUS_PREPARING) {
        Notify(OMBRENG_NOTIFY_STATUS_CHANGED, 0, static_cast<long>(OMBRENG_STATUS_PREPARING), 0);
        XOS_Trace(OMBRIX_TAG, "   COmbrixEng::OnSurfaceCreated(): callback OMBRENG_NOTIFY_STATUS_CHANGED: preparing");
    }
    // A new context: every GL name held so far belongs to the lost one and is only forgotten.
    m_pGLContext = XOS_GetCurrentGLContext();
    // Old names are forgotten before any new object is made. A new context hands out the same
    // small numbers again, so deleting an old name 3 could destroy a fresh object 3. DestroyEffect
    // gets 0 below for the same reason.
    m_EffectMgr.Effect_ResetGlResource();
    m_RecordFbo.Deinit(0);
    m_RenderResource.ResetGlResource();
    if (m_RenderResource.CreateGlResource(m_sizeSurface) != XERR_NONE) XOS_ThrowException();
    DestroyEffect(0);
    CreateSelectedEffect(kCallerSurfaceCreated);
    XOS_Trace(OMBRIX_TAG, "   COmbrixEng::OnSurfaceCreated(): Exit, costTime=%ldms\n",
              static_cast<long>(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

XRESULT COmbrixEng::OnSurfaceChanged(long lWidth, long lHeight) {
    unsigned long t0 = XOS_GetCurrTimeStamp();
    TakeOutputSnapshot();
    XOS_Trace(OMBRIX_TAG,
              "==>COmbrixEng::OnSurfaceChanged(): Enter. new lSurfacesize(%d, %d), m_sizeSurface(%d, %d)",
              static_cast<int>(lWidth), static_cast<int>(lHeight), static_cast<int>(m_sizeSurface.lWidth),
              static_cast<int>(m_sizeSurface.lHeight));
    const long oldW = m_sizeSurface.lWidth;
    const long oldH = m_sizeSurface.lHeight;
    __tag_XSize sizeNew;
    sizeNew.lWidth = lWidth;
    sizeNew.lHeight = lHeight;

    // PREPARING here means no effect has been built yet, so the first usable size triggers the
    // creation.
    const bool bFirstSize = GetStatusValue() == OMBRENG_STATUS_PREPARING && lWidth >= 1 && lHeight >= 1;
    // A mere rotation keeps the effect: 1080 x 1920 to 1920 x 1080 has the same short and long
    // side, while 720 x 1280 rebuilds. With no earlier size there is nothing to compare, and the
    // size is just stored.
    const bool bNewSize = !bFirstSize && oldW > 0 && oldH > 0 && !(lWidth == oldW && lHeight == oldH) &&
                          !(lWidth == oldH && lHeight == oldW);
    if (bFirstSize) {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnSurfaceChanged(): OMBRENG_STATUS_PREPARING, to create default effect...");
    } else if (bNewSize) {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnSurfaceChanged(): to change m_sizeSurface, and re-create effect...");
    }
    // Stored before the rebuild because both the shared resources and CreateEffect read the
    // surface size from this member.
    m_sizeSurface = sizeNew;
    if (bFirstSize || bNewSize) {
        m_pGLContext = XOS_GetCurrentGLContext();  // the objects are made in the current context
        // Unlike in OnSurfaceCreated the names are deleted, which relies on their belonging to the
        // context that is current now.
        m_RenderResource.DestroyGlResource();
        if (m_RenderResource.CreateGlResource(m_sizeSurface) != XERR_NONE) XOS_ThrowException();
        if (bNewSize) {
            // Requests are refused while the effect is rebuilt; a pending capture stays pending.
            std::lock_guard<std::mutex> lock(m_mtxRequest);
            unsigned long dwStatus = GetStatusValue();
            if (dwStatus == OMBRENG_STATUS_RUNNING || dwStatus == OMBRENG_STATUS_EFFECTSELECTING) {
                SetStatusValue(OMBRENG_STATUS_IDLE);
            }
        }
        DestroyEffect(1);
        // This also ends the IDLE set above: FinishEffectCreation moves on to RUNNING or
        // EFFECTSELECTING, and leaves a pending CAPTURING as it is.
        const long lApplied = CreateSelectedEffect(kCallerSurfaceChanged);
        XOS_Trace(OMBRIX_TAG,
                  bFirstSize ? "   COmbrixEng::OnSurfaceChanged(): create Render, effectId=0x%x"
                             : "   COmbrixEng::OnSurfaceChanged(): create Render, effectId = 0x%x",
                  static_cast<unsigned int>(lApplied));
    }
    XOS_Trace(OMBRIX_TAG, "   COmbrixEng::OnSurfaceChanged(): Exit, res=%ld, constTime=%ldms\n", 0L,
              static_cast<long>(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

XRESULT COmbrixEng::OnSurfaceDrawFrame() {
    unsigned long t0 = XOS_GetCurrTimeStamp();
    TakeOutputSnapshot();
    // Read once, so a call carries out the step of one status. The cases that change the status
    // look at it again under the request mutex, because a request may have come in since.
    const unsigned long dwStatus = GetStatusValue();
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnSurfaceDrawFrame(): Enter dwStatus==%d", static_cast<int>(dwStatus));

    switch (dwStatus) {
    case OMBRENG_STATUS_RUNNING: {
        _tag_XEffect_AnimDoStep_Param step;
        XMemSet(&step, 0, sizeof(step));
        if (m_EffectMgr.Effect_AnimationDoStep(&step) != XERR_NONE) XOS_ThrowException();
        unsigned long tRender = XOS_GetCurrTimeStamp();
        if (m_EffectMgr.Effect_Render() != XERR_NONE) XOS_ThrowException();
        if (HasCurrentFrame()) {
            m_bEffectDrewFrame.store(1);
            // OnVideoRecord compares its target with this size to decide whether the effect can
            // draw straight into it. Drawing without a frame leaves the size and the flag above
            // unchanged.
            m_sizeLastDraw = XRect_Size(m_sOutputFboSnap.rcOutput);
        }
        unsigned long tEnd = XOS_GetCurrTimeStamp();
        XOS_Trace(OMBRIX_TAG,
                  "---------COmbrixEng::OnSurfaceDrawFrame(): [OMBRENG_STATUS_RUNNING] total cost_time = %ld ms, "
                  "render() cost_time = %ld ms\n\n",
                  static_cast<long>(tEnd - t0), static_cast<long>(tEnd - tRender));
        break;
    }
    case OMBRENG_STATUS_EFFECTSELECTING: {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnSurfaceDrawFrame(): [EFFECTSELECTING] Enter");
        unsigned long tSel = XOS_GetCurrTimeStamp();
        _tag_Ombrix_EffectParam sel;
        GetSelection(&sel);
        DestroyEffect(1);
        CreateEffectWithFallback(&sel, kCallerDrawFrame);
        bool bRunning = false;
        {
            // 3 -> 2 only when no newer selection was stored while this one was applied.
            std::lock_guard<std::mutex> lock(m_mtxRequest);
            _tag_Ombrix_EffectParam cur;
            GetSelection(&cur);
            // The comparison uses the applied identifier, so a fallback also ends in RUNNING. When
            // a newer selection is found, the status stays and the next draw step applies that
            // one.
            if (GetStatusValue() == OMBRENG_STATUS_EFFECTSELECTING && cur.lEffectID == sel.lEffectID) {
                SetStatusValue(OMBRENG_STATUS_RUNNING);
                bRunning = true;
            }
        }
        // An ordinary switch of effect sends no notification; this delivers just the one
        // CreateSelectedEffect left owing. It comes after the mutex is released, as Notify
        // requires.
        if (bRunning) NotifyRunningIfOwed();
        unsigned long tEnd = XOS_GetCurrTimeStamp();
        XOS_Trace(OMBRIX_TAG, "   COmbrixEng::OnSurfaceDrawFrame(): [EFFECTSELECTING] newEffectId=0x%x, spendTime=%ldms",
                  static_cast<unsigned int>(sel.lEffectID), static_cast<long>(tEnd - tSel));
        XOS_Trace(OMBRIX_TAG, "   COmbrixEng::OnSurfaceDrawFrame(): [EFFECTSELECTING] Exit, cost_time = %ld ms\n\n",
                  static_cast<long>(tEnd - t0));
        break;
    }
    case OMBRENG_STATUS_CAPTURING: {
        // Take the request: the full-size picture (if any) now belongs to this step.
        _tag_Ombrix_ImgData pic;
        unsigned char* pPicBuf = nullptr;
        __tag_XSize sizeCapture;
        long bBig = 0;
        {
            // Record and buffer are taken together because the record points into the buffer. The
            // members are then cleared, so a concurrent Deinit cannot free the pixels while the
            // capture reads them.
            std::lock_guard<std::mutex> lock(m_mtxRequest);
            pic = m_sBigCapturePic;
            pPicBuf = m_pBigCaptureBuf;
            sizeCapture = m_sizeCapture;
            bBig = m_bBigCaptureRequest;
            m_pBigCaptureBuf = nullptr;
            XMemSet(&m_sBigCapturePic, 0, sizeof(m_sBigCapturePic));
            m_bBigCaptureRequest = 0;
        }
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnSurfaceDrawFrame(): [CAPTURING] Enter m_sizeCapture(%d, %d)",
                  static_cast<int>(sizeCapture.lWidth), static_cast<int>(sizeCapture.lHeight));
        Notify(OMBRENG_NOTIFY_STATUS_CHANGED, 0, static_cast<long>(OMBRENG_STATUS_CAPTURING), 0);

        __tag_XBITMAP* pBmp = nullptr;
        XRESULT res;
        // The full-size path belongs to the default effect of identifier 0x1001, as it is live.
        if (bBig && pPicBuf != nullptr && m_lLiveEffectID.load() == XEFFECT_ID_BIGCAPTURE) {
            res = m_EffectMgr.Effect_CaptureToBigBuffer(&pic, sizeCapture, &pBmp);
        } else {
            // Also serves a full-size request when another effect is live. This call takes no
            // size, so the stored picture and sizeCapture are then not used.
            res = m_EffectMgr.Effect_CaptureToBuffer(nullptr, 0, &pBmp);
        }
        // The picture's planes point into this buffer, so it can go only after the capture call
        // has returned.
        XMemFree(pPicBuf);
        // Every accepted request is completed: without a picture the capture-done notification
        // still comes, with a non-zero result and a null bitmap.
        if (pBmp == nullptr && res == XERR_NONE) res = XERR_FAILED;
        if (res != XERR_NONE) XOS_ThrowException();
        if (pBmp != nullptr) {
            XOS_Trace(OMBRIX_TAG,
                      "==>COmbrixEng::OnSurfaceDrawFrame(): [CAPTURING] pDumpBmp!=null, m_sInitParam.fnNotifyCallbk=%x",
                      TraceHex(reinterpret_cast<const void*>(m_sInitParam.fnNotifyCallbk)));
        } else {
            XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnSurfaceDrawFrame(): [CAPTURING] [ERROR] no picture, res=0x%x",
                      static_cast<unsigned int>(res));
        }
        Notify(OMBRENG_NOTIFY_CAPTURE_DONE, static_cast<unsigned long>(res), reinterpret_cast<long>(pBmp), 0);
        // The bitmap is freed as soon as the callback returns, so the application must copy what
        // it wants to keep. The status is still CAPTURING during the callback, and a new capture
        // or selection made from inside it is refused.
        XBmpFree(pBmp);
        const bool bRunning = ChangeStatus(OMBRENG_STATUS_CAPTURING, OMBRENG_STATUS_RUNNING);
        XOS_Trace(OMBRIX_TAG, "   COmbrixEng::OnSurfaceDrawFrame(): [CAPTURING] Exit, res = 0x%x",
                  static_cast<unsigned int>(res));
        if (bRunning) {
            // The notification below also covers one still owed from an effect creation; clearing
            // the flag keeps a second RUNNING from following later.
            m_bRunningNoteOwed.store(0);
            Notify(OMBRENG_NOTIFY_STATUS_CHANGED, 0, static_cast<long>(OMBRENG_STATUS_RUNNING), 0);
        }
        break;
    }
    case OMBRENG_STATUS_DESTROYING: {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnSurfaceDrawFrame(): [DESTROYING] Enter");
        DestroyEffect(1);
        ChangeStatus(OMBRENG_STATUS_DESTROYING, OMBRENG_STATUS_IDLE);
        XOS_Trace(OMBRIX_TAG, "   COmbrixEng::OnSurfaceDrawFrame(): [DESTROYING] Exit");
        if (m_hEvent != nullptr) {
            XOS_Trace(OMBRIX_TAG, "   COmbrixEng::OnSurfaceDrawFrame(): [DESTROYING] Exit, signal event\n");
            // Signalled last, after the effect is destroyed and the status changed, so a waiting
            // thread finds both done.
            XEventSignal(m_hEvent);
        }
        break;
    }
    // The remaining statuses, IDLE and PREPARING among them, draw nothing and still answer
    // success.
    default:
        break;
    }
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnSurfaceDrawFrame(): Exit");
    return XERR_NONE;
}

XRESULT COmbrixEng::OnVideoRecord() {
    TakeOutputSnapshot();
    // Nothing to record before the live effect has drawn a frame: nothing is drawn.
    if (m_bEffectDrewFrame.load() == 0 || !HasCurrentFrame()) return XERR_BAD_STATE;
    // A copy is needed because RecordThroughRecordFbo rewrites the snapshot for a while and
    // restores it from this one.
    const _tag_Ombrix_OutputFbo target = m_sOutputFboSnap;
    const __tag_XSize sizeRecord = XRect_Size(target.rcOutput);
    if (sizeRecord.lWidth < 1 || sizeRecord.lHeight < 1) return XERR_INVALID_PARAM;  // no record rectangle
    // A record target that is no complete framebuffer (the encoder's surface gone, a name of a
    // lost context) would take nothing: a failure, nothing drawn, no framebuffer made.
    if (!IsDrawableFramebuffer(target.lFboId)) {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnVideoRecord(): [ERROR] record framebuffer %ld is no complete framebuffer",
                  target.lFboId);
        XOS_ThrowException();
        return XERR_FAILED;
    }
    // While VIDEORECORDING is set, captures and selections are refused. When a request is already
    // pending the change fails; the frame is recorded all the same, and the pending status is left
    // alone.
    const bool bOwned = ChangeStatus(OMBRENG_STATUS_RUNNING, OMBRENG_STATUS_VIDEORECORDING);
    // The newest frame through the live effect again: the preview's own path, so the record is
    // the preview's picture whatever the frame and filter.
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res;
    // With a preview of 1080 x 1920, a record rectangle of the same size is drawn directly. One of
    // 720 x 1280 is first drawn at 1080 x 1920 and then scaled, so an effect that depends on its
    // output size gives the same picture in both.
    if (sizeRecord.lWidth == m_sizeLastDraw.lWidth && sizeRecord.lHeight == m_sizeLastDraw.lHeight) {
        res = m_EffectMgr.Effect_VideoRecord();  // straight into the target
    } else {
        res = RecordThroughRecordFbo(target, m_sizeLastDraw);
    }
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::OnVideoRecord(): finished, res=0x%x, costTime=%ldms",
              static_cast<unsigned int>(res), static_cast<long>(XOS_GetCurrTimeStamp() - t0));
    if (bOwned) ChangeStatus(OMBRENG_STATUS_VIDEORECORDING, OMBRENG_STATUS_RUNNING);
    return res;
}

XRESULT COmbrixEng::RecordThroughRecordFbo(const _tag_Ombrix_OutputFbo& target, __tag_XSize sizePreview) {
    if (!m_RenderResource.IsValidFboSize(sizePreview)) return XERR_BAD_STATE;
    if (XGLFbo_KeepSize(&m_RecordFbo, sizePreview) != XERR_NONE) {
        XOS_ThrowException();
        return XERR_FAILED;
    }
    // The effect sees the target's settings with the record framebuffer as its output.
    m_sOutputFboSnap.lFboId = static_cast<long>(m_RecordFbo.GetFboId());
    // The live effect holds the address of this snapshot, so changing it here is what redirects
    // the drawing. The rectangle covers the whole framebuffer, while opacity stays as the target
    // has it.
    m_sOutputFboSnap.lWidth = sizePreview.lWidth;
    m_sOutputFboSnap.lHeight = sizePreview.lHeight;
    m_sOutputFboSnap.rcOutput.left = 0;
    m_sOutputFboSnap.rcOutput.top = 0;
    m_sOutputFboSnap.rcOutput.right = sizePreview.lWidth;
    m_sOutputFboSnap.rcOutput.bottom = sizePreview.lHeight;
    XRESULT res = m_EffectMgr.Effect_VideoRecord();
    // Restored before the result is looked at, so a failed draw does not leave the snapshot aimed
    // at the record framebuffer.
    m_sOutputFboSnap = target;
    if (res != XERR_NONE) return res;
    // Scaling and placement happen in this copy: the full preview-size texture goes into the
    // target's rectangle, for example 1080 x 1920 into 720 x 1280.
    __tag_XRect rcDst = target.rcOutput;
    const __tag_XSize sizeDst = {target.lWidth, target.lHeight};
    const unsigned int program = m_RenderResource.GetQuadProgram()->GetProgramHandler();
    if (CXGLUtility::CopyTextureToFbo(program, m_RecordFbo.GetTextureId(), nullptr, sizePreview,
                                      static_cast<unsigned int>(target.lFboId), &rcDst, sizeDst) != XERR_NONE) {
        XOS_ThrowException();
        return XERR_FAILED;
    }
    // Submits the queued drawing to GL without waiting for it to finish.
    glFlush();
    return XERR_NONE;
}

// ------------------------------------------------------------------ debug dump

void COmbrixEng::DumpYUVdata(unsigned char* pData, long lSize) {
    if (pData == nullptr || lSize < 1) return;
    // Shared by all engines of the process, and atomic, so dumps from several threads get
    // different names. It starts again at 0 with the process, so a new run begins with
    // ndk000000.yuv once more.
    static std::atomic<int> s_nDumpIndex(0);
    char szFile[64];
    snprintf(szFile, sizeof(szFile), "/sdcard/ndk%06d.yuv", s_nDumpIndex.fetch_add(1));
    XHSTREAM h = XStreamOpenFromFile(szFile, XSTREAM_MODE_WRITE);
    if (h == nullptr) {
        XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::DumpYUVdata(): fail to open file %s", szFile);
        return;
    }
    XStreamWrite(h, pData, lSize);
    XStreamClose(h);
    XOS_Trace(OMBRIX_TAG, "==>COmbrixEng::DumpYUVdata(): save to file %s", szFile);
}
