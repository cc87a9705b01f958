// The flat engine interface: plain exported functions over an opaque engine handle (the engine
// object). The Java bridge is its caller inside the library; applications may call it directly.
//
// Threads: OnSurfaceCreated, OnSurfaceChanged, OnSurfaceDrawFrame, OnVideoRecord and
// GetMaxSupportedGpuSize run on the application's GL thread (with its context current), which
// also receives every notification. Any thread may push frames, the output description, face
// rectangles, selections and capture requests; they only store data and requests, and the next
// draw call on the GL thread carries them out.
//
// Unless a function says otherwise a null handle answers 2 (XERR_INVALID_PARAM).
#pragma once

#include "engine/xrecords.h"

// Engine status values (OmbrixEng_GetStatus, and p2 of a status-changed notification).
#define OMBRENG_STATUS_IDLE 0UL            // no effect; draw calls do nothing
#define OMBRENG_STATUS_PREPARING 1UL       // created, waiting for the GL surface
#define OMBRENG_STATUS_RUNNING 2UL         // each draw call renders the newest frame
#define OMBRENG_STATUS_EFFECTSELECTING 3UL // the next draw call replaces the effect
#define OMBRENG_STATUS_CAPTURING 4UL       // the next draw call captures instead of drawing
#define OMBRENG_STATUS_DESTROYING 5UL      // the next draw call destroys the effect (never set)
#define OMBRENG_STATUS_VIDEORECORDING 6UL  // held while a video-record call runs

// Notify codes of fnNotifyCallbk(pUserData, code, p1, p2, p3):
// status changed: (pUserData, 1, 0, new status, 0);
// capture done:   (pUserData, 2, capture result code, (long) __tag_XBITMAP* of RGBA pixels, 0);
//                 the bitmap belongs to the engine and is freed when the callback returns.
//                 It comes once for every capture request answered 0; a capture without a
//                 picture (no output size yet, read-back failed) has a non-zero result and a
//                 null bitmap.
#define OMBRENG_NOTIFY_STATUS_CHANGED 1UL
#define OMBRENG_NOTIFY_CAPTURE_DONE 2UL

// A face rectangle as an application may ask for it (nothing fills it).
typedef struct __tag_XFaceRect {
    __tag_XRect rcFace;
    __tag_XSize sizeFrame;
    long lAngle;
} __tag_XFaceRect;

XEXTERN_C_BEGIN

// Creates an engine (preparing, identifier 0 selected, level 100). 2 if either pointer is null,
// 4 without memory.
XEXPORT XRESULT OmbrixEng_Create(_tag_OmbrixEng_InitParam* pInitParam, void** phEngine);
// Destroys the engine. With the context of its last OnSurfaceCreated current on the calling
// thread its GL objects are deleted; otherwise they are only forgotten (no GL call). Null: 0.
XEXPORT XRESULT OmbrixEng_Destroy(void* hEngine);

// Frame intake (any thread). Texture frames (lDataType != 0) store the texture fields. Memory
// frames: BGRA (0x4001), NV21 (0x5002), NV12 (0x5003); pitch 0 means packed rows; lDataSize must
// cover the picture (BGRA: w*h*4, NV: at least the luma plane; a short chroma tail is filled
// with neutral chroma). rcValid's coordinates must lie in the 32-bit signed range. Answers 2 for
// bad arguments or sizes, 3 for other formats, 4 without memory.
XEXPORT XRESULT OmbrixEng_PushCameraImgData(void* hEngine, _tag_Ombrix_ImgData* pImgData);
// Stores the output-framebuffer description; it applies from the next GL-thread call. 2, storing
// nothing (the description in force stays), when a coordinate of rcOutput, lWidth or lHeight lies
// outside the 32-bit signed range GL addresses framebuffers with.
XEXPORT XRESULT OmbrixEng_PushOutputFbo(void* hEngine, _tag_Ombrix_OutputFbo* pOutputFbo);
// Selects an effect by identifier (preparing or running; 5 otherwise).
XEXPORT XRESULT OmbrixEng_SelectEffect(void* hEngine, _tag_Ombrix_EffectParam* pEffectParam);
// Capture requests (running only; 5 otherwise): the next draw call reads the output back (the
// rcOutput part of the framebuffer, its top counted from the framebuffer's top, 0 where it lies
// outside) and notifies (1,4), (2, result, bitmap), (1,2). Before the first rendered frame the read-back is
// at the size of the output description's rcOutput; without any size: (2, non-zero, null).
XEXPORT XRESULT OmbrixEng_CaptureToBuffer(void* hEngine, unsigned char* pBuffer, long lSize);
// Full-size capture of a memory picture (copied at once) at sizeCapture; taken while identifier
// 0x1001 is the live effect, otherwise an ordinary capture.
XEXPORT XRESULT OmbrixEng_CaptureToBigBmp(void* hEngine, _tag_Ombrix_ImgData* pPicture, __tag_XSize sizeCapture);
// Writes no file: 2 for a null path, else 3 (unsupported).
XEXPORT XRESULT OmbrixEng_CaptureToJpgFile(void* hEngine, char* szPath);

// GL thread.
XEXPORT XRESULT OmbrixEng_OnSurfaceCreated(void* hEngine);
XEXPORT XRESULT OmbrixEng_OnSurfaceChanged(void* hEngine, long lWidth, long lHeight);
XEXPORT XRESULT OmbrixEng_OnSurfaceDrawFrame(void* hEngine);
// The newest frame drawn again through the live effect into the output description pushed
// last (the record target); 5, drawing nothing, before the live effect has drawn a frame; 2
// for an empty rectangle; 1, drawing nothing, when lFboId is no complete framebuffer.
XEXPORT XRESULT OmbrixEng_OnVideoRecord(void* hEngine);

XEXPORT XRESULT OmbrixEng_GetStatus(void* hEngine, unsigned long* pdwStatus);
XEXPORT XRESULT OmbrixEng_PushFaceRect(void* hEngine, __tag_XRect* pFaceRect, __tag_XSize sizeFrame, long lAngle);
XEXPORT XRESULT OmbrixEng_GetFaceRect(void* hEngine, __tag_XFaceRect* pFaceRect);
XEXPORT XRESULT OmbrixEng_EnableFaceBeauty(void* hEngine, long bEnable);
XEXPORT XRESULT OmbrixEng_isFaceBeautyEnabled(void* hEngine, unsigned long* pbEnabled);
// GL thread: the largest framebuffer and capture side, min(GL_MAX_RENDERBUFFER_SIZE,
// GL_MAX_TEXTURE_SIZE); a null handle answers 2.
XEXPORT long OmbrixEng_GetMaxSupportedGpuSize(void* hEngine);
// Switches the trace output on (non-zero) or off; takes no handle; 0.
XEXPORT XRESULT OmbrixEng_EnableDebuglogOutput(long bEnable);

XEXTERN_C_END
