// COmbrixEng: the engine object behind the flat OmbrixEng_* interface.
//
// It holds the newest camera frame, the output-framebuffer description, the selected effect
// parameters, the shared GL resources and the effect manager, and runs a small status machine:
// other threads only store requests and data; every draw-frame call on the application's GL
// thread carries out one step according to the status (see ombrixeng_api.h for the values).
//
// Locks:
// - the frame lock (a recursive XMutex) guards the current frame and the frame buffer; the push
//   holds it while copying, the renderer through LockCameraImgData/UnlockCameraImgData around
//   its texture upload;
// - the request lock makes every check-and-set of the status atomic, together with the
//   selection and the full-size capture request it goes with, so no request answered 0 is lost;
// - the output lock guards the description pushed by other threads; the GL thread takes one
//   snapshot at the start of each draw, video-record and surface call, and effects read only the
//   snapshot (a change applies from the next frame, never torn).
// No lock is held while the notify callback runs.
//
// Captures: every request answered 0 is completed by exactly one capture-done notification,
// at the draw step that carries it out (a surface call or video record in between leaves it
// pending). The read-back takes the renderer's render size; before the renderer has drawn its
// first frame it takes the output rectangle of the description held for that draw step and
// reads what the output framebuffer holds. When no valid size exists (no output description,
// an empty rectangle, a side over the largest framebuffer), or the read-back fails, the
// notification still comes: (2, non-zero result, null bitmap, 0), then running again.
//
// Status notifications: each tells the status that GetStatus reports right after it. A surface
// call notifies running (2) only when it leaves the engine running; when a capture stays
// pending (4) or a newer selection waits (3), the draw step that carries it out tells the
// application instead (the capture step notifies 4 and then 2, the selection step 2).
//
// Video record: the newest frame drawn again through the live effect (its VideoRecord, which
// runs the same Render as a preview draw), so the record holds what the preview shows for that frame whatever its kind
// and the filter, in the output rectangle of the description held for the call (the record
// target). When that rectangle has the size of the last preview draw, the effect draws straight
// into it; otherwise it draws at the preview's size into the engine's record framebuffer (made
// once per size), which is then scaled into the target, so the shared framebuffers keep the
// preview's size. It costs nothing while nobody records. Before the live effect has drawn a
// frame it answers 5 and draws nothing.
//
// Release: the GL context current at the last OnSurfaceCreated is the engine's. Deinit on a
// thread where that context is current deletes every GL object of the engine and its effect;
// anywhere else it only forgets them (no GL call) and the context's destruction frees them.
#pragma once

#include <atomic>
#include <mutex>

#include "engine/ombrixeng_api.h"
#include "engine/xeffectmgr.h"
#include "engine/xrecords.h"
#include "engine/xrenderresource.h"
#include "gltoolkit/xglfbo.h"
#include "gltoolkit/xsafevalue.h"

class XEXPORT COmbrixEng {
public:
    COmbrixEng();
    virtual ~COmbrixEng();  // Deinit, then the members

    XRESULT Init(_tag_OmbrixEng_InitParam* pInitParam);
    XRESULT Deinit();  // idempotent

    XRESULT PushCameraImgData(_tag_Ombrix_ImgData* pImgData);
    XRESULT PushCameraOutputFbo(_tag_Ombrix_OutputFbo* pOutputFbo);
    XRESULT SelectEffect(_tag_Ombrix_EffectParam* pEffectParam);
    XRESULT CaptureToBuffer(unsigned char* pBuffer, long lSize);
    XRESULT CaptureToBigBuffer(_tag_Ombrix_ImgData* pPicture, __tag_XSize sizeCapture);
    XRESULT CaptureToJpgFile(char* szPath);
    XRESULT OnSurfaceCreated();
    XRESULT OnSurfaceChanged(long lWidth, long lHeight);
    XRESULT OnSurfaceDrawFrame();
    XRESULT OnVideoRecord();
    XRESULT GetStatus(unsigned long* pdwStatus);
    XRESULT PushFaceRect(__tag_XRect* pFaceRect, __tag_XSize sizeFrame, long lAngle);
    XRESULT GetFaceRect(__tag_XFaceRect* pFaceRect);
    XRESULT EnableFaceBeauty(long bEnable);
    long isFaceBeautyEnabled() const;
    long GetMaxSupportedGpuCaptureSize();

    // Frame-lock callbacks (user pointer: the engine). Lock answers 2 for a null record, else
    // copies the current frame, lDataSize included, and returns with the lock held. Unlock
    // releases it once for every successful Lock (extra calls do nothing); both answer 0.
    static long LockCameraImgData(void* pUserData, _tag_Ombrix_ImgData* pOut);
    static long UnlockCameraImgData(void* pUserData, _tag_Ombrix_ImgData* pRec);

    // Writes a raw frame as "/sdcard/ndk%06d.yuv" (a debugging aid nothing calls).
    static void DumpYUVdata(unsigned char* pData, long lSize);

    // Test seams.
    CXEffectMgr* GetEffectMgr() { return &m_EffectMgr; }
    // Identifier of the live effect (the selection, or 0 after a fallback); -1 while none.
    long GetLiveEffectID() const { return m_lLiveEffectID.load(); }
    // Identifier of the stored selection.
    long GetSelectedEffectID();
    void DebugSetStatus(unsigned long dwStatus);

    static void* operator new(size_t size) noexcept;
    static void* operator new(size_t size, void* pPlace) noexcept { (void)size; return pPlace; }
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, void* pPlace) noexcept { (void)p; (void)pPlace; }

private:
    COmbrixEng(const COmbrixEng&) = delete;
    COmbrixEng& operator=(const COmbrixEng&) = delete;

    XRESULT CreateEffect(_tag_Ombrix_EffectParam* pEffectParam);
    XRESULT DestroyEffect(long bDestroy);
    // CreateEffect of the selection, the pass-through effect when that fails; the identifier
    // that is live afterwards (-1: none). nCaller picks the failure trace.
    long CreateEffectWithFallback(_tag_Ombrix_EffectParam* pSelection, int nCaller);
    // After a surface call created the effect for `lAppliedID`: status 2, or 3 when another
    // selection was stored meanwhile, a pending capture (4) stays pending.
    // Answers the status it leaves.
    unsigned long FinishEffectCreation(long lAppliedID);
    // A surface call's last steps: the stored selection created (with the fallback), the status
    // set after it, running notified. The identifier that was applied.
    long CreateSelectedEffect(int nCaller);
    // Under the request lock: dwFrom becomes dwTo; false (nothing changed) in any other status.
    bool ChangeStatus(unsigned long dwFrom, unsigned long dwTo);

    unsigned long GetStatusValue();
    void SetStatusValue(unsigned long dwStatus);
    void GetSelection(_tag_Ombrix_EffectParam* pOut);
    void Notify(unsigned long dwCode, unsigned long p1, long p2, long p3);
    void TakeOutputSnapshot();
    void ClearCurrentFrame();
    void ReleaseBigCapturePicture();

    // The frame buffer holds at least lBytes bytes (kept when its own size fits); 4 without memory.
    XRESULT EnsureFrameBuffer(long lBytes);
    // 1 when the current frame holds a picture (no lock: a flag the frame intake keeps).
    long HasCurrentFrame();
    // The running notification a surface call could not send yet is sent now (status 2).
    void NotifyRunningIfOwed();
    // The record at the preview's size into m_RecordFbo, scaled into the record target.
    XRESULT RecordThroughRecordFbo(const _tag_Ombrix_OutputFbo& target, __tag_XSize sizePreview);

    _tag_OmbrixEng_InitParam m_sInitParam;
    __tag_XSize m_sizeSurface;
    CXRenderResource m_RenderResource;
    CXSafeValue m_svStatus;        // one 64-bit value
    CXSafeValue m_svEffectParam;   // one _tag_Ombrix_EffectParam
    void* m_hEvent;                // nothing creates it
    CXEffectMgr m_EffectMgr;

    void* m_hFrameLock;            // "NV21 lock"
    _tag_Ombrix_ImgData m_sCurFrame;
    unsigned char* m_pFrameBuf;    // memory frames, packed rows
    long m_lFrameBufSize;          // its allocated size
    std::atomic<long> m_lFrameLockCount;

    // Full-size capture request (guarded by the request lock).
    _tag_Ombrix_ImgData m_sBigCapturePic;
    unsigned char* m_pBigCaptureBuf;
    __tag_XSize m_sizeCapture;
    long m_bBigCaptureRequest;

    std::mutex m_mtxRequest;
    std::mutex m_mtxOutput;
    _tag_Ombrix_OutputFbo m_sOutputFbo;      // as pushed (output lock)
    _tag_Ombrix_OutputFbo m_sOutputFboSnap;  // what effects read (GL thread)

    std::atomic<long> m_lLiveEffectID;
    long m_bInited;
    void* m_pGLContext;                      // context of the last OnSurfaceCreated (GL thread)
    std::atomic<long> m_bEffectDrewFrame;    // the live effect has drawn a frame (record source)
    std::atomic<long> m_bRunningNoteOwed;    // a surface call left a pending request unnotified
    std::atomic<long> m_bHasFrame;           // the current frame holds a picture
    __tag_XSize m_sizeLastDraw;              // output rectangle of the last preview draw (GL thread)
    CXGLFbo m_RecordFbo;                     // a record at another size than the preview's
};
