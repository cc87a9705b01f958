// The plain records that cross the engine's boundaries: what the application hands the engine,
// what the engine hands a new effect and what an effect hands its renderer with every frame.
// No constructors: every writer zero-fills a record before setting its fields.
#pragma once

#include "platform/xtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// Notification callback: fnNotifyCallbk(pUserData, code, p1, p2, p3).
typedef long (*PFN_OMBRIX_NOTIFY)(void* pUserData, unsigned long dwCode, unsigned long p1, long p2, long p3);

typedef struct _tag_OmbrixEng_InitParam {
    PFN_OMBRIX_NOTIFY fnNotifyCallbk;
    void* pUserData;
    long lReserved;
    const char* szDebugPath;
} _tag_OmbrixEng_InitParam;

#define OMBRIX_DATATYPE_MEMORY 0L
#define OMBRIX_DATATYPE_TEXTURE 1L

typedef struct _tag_Ombrix_ImgData {
    long lDataType;          // 0 memory image, any other value GL texture
    __tag_XBITMAP sBitmap;   // memory image: 0x4001, 0x5002 or 0x5003
    long lDataSize;          // byte count of the pixel data
    __tag_XRect rcValid;     // valid part of the picture in pixels
    long bOESTexture;        // 1 for an external (OES) texture
    long lTextureId;         // GL texture name
    float fTexMatrix[16];    // texture transform, OpenGL element order
    long lSensorInstallRotAngle;  // turn code read by every drawing pass
    long lDeviceRotAngle;         // device angle in degrees
} _tag_Ombrix_ImgData;

typedef struct _tag_Ombrix_OutputFbo {
    long lFboId;
    long lWidth;
    long lHeight;
    __tag_XRect rcOutput;    // its size is the render size of every renderer
    long dwFilterID;         // sub-filter identifier
    long lOpacity;           // effect level 0..100
    long lAuxParam0;
    long lAuxParam1;
    int32_t nEffectParam[10];
    float fAuxParam[6];
} _tag_Ombrix_OutputFbo;

#define OMBRIX_RESPATH_SIZE 260

typedef struct _tag_Ombrix_EffectParam {
    long lEffectID;
    long lReserved0;
    long lReserved1;
    char szResPath[OMBRIX_RESPATH_SIZE];
    long lReserved2;
} _tag_Ombrix_EffectParam;

typedef long (*PFN_LOCK_CAMERA_IMGDATA)(void* pUserData, _tag_Ombrix_ImgData* pImgData);

typedef struct _tag_XEffect_InitParam {
    void* pRenderResource;   // the engine's CXRenderResource
    long lEffectID;
    const char* szResPath;   // never null; may be empty
    const char* szDebugPath; // or null
    long lSurfaceWidth;
    long lSurfaceHeight;
    long lShortSide;
    long lLongSide;
    _tag_Ombrix_OutputFbo* pOutputFbo;
    PFN_LOCK_CAMERA_IMGDATA fnLockCameraImgData;
    PFN_LOCK_CAMERA_IMGDATA fnUnlockCameraImgData;
    void* pUserData;
} _tag_XEffect_InitParam;

typedef struct _tag_XIRender_Param {
    long lShortSide;
    long lLongSide;
    void* pRenderResource;
    _tag_Ombrix_OutputFbo* pOutputFbo;
    const char* szDebugPath;
    const char* szResPath;
    PFN_LOCK_CAMERA_IMGDATA fnLockCameraImgData;
    PFN_LOCK_CAMERA_IMGDATA fnUnlockCameraImgData;
    void* pUserData;
} _tag_XIRender_Param;

typedef struct _tag_XIRender_LayerInfo {
    _tag_XGL_VertexInfo* pVertexList;
    long lVertexCount;
    unsigned long dwBlendMode;
    long lOpacity;
    long bAvoidFace;
    long lTextureIndex;
    long lReserved0;
    __tag_XRect rcRender;
    long dwFilterID;
    long lReserved1[3];
} _tag_XIRender_LayerInfo;

#ifdef __cplusplus
}
#endif

static_assert(sizeof(_tag_OmbrixEng_InitParam) == 32, "_tag_OmbrixEng_InitParam layout");
static_assert(sizeof(_tag_Ombrix_ImgData) == 8 + 56 + 8 + 32 + 8 + 8 + 64 + 8 + 8, "_tag_Ombrix_ImgData layout");
static_assert(offsetof(_tag_Ombrix_ImgData, lDataSize) == 64, "_tag_Ombrix_ImgData layout");
static_assert(offsetof(_tag_Ombrix_ImgData, fTexMatrix) == 120, "_tag_Ombrix_ImgData layout");
static_assert(sizeof(_tag_Ombrix_OutputFbo) == 8 * 3 + 32 + 8 * 4 + 40 + 24, "_tag_Ombrix_OutputFbo layout");
static_assert(offsetof(_tag_Ombrix_OutputFbo, nEffectParam) == 88, "_tag_Ombrix_OutputFbo layout");
static_assert(sizeof(_tag_Ombrix_EffectParam) == 8 * 3 + 264 + 8, "_tag_Ombrix_EffectParam layout");
static_assert(offsetof(_tag_Ombrix_EffectParam, szResPath) == 24, "_tag_Ombrix_EffectParam layout");
static_assert(sizeof(_tag_XEffect_InitParam) == 12 * 8, "_tag_XEffect_InitParam layout");
static_assert(sizeof(_tag_XIRender_Param) == 9 * 8, "_tag_XIRender_Param layout");
static_assert(sizeof(_tag_XIRender_LayerInfo) == 15 * 8, "_tag_XIRender_LayerInfo layout");

// |right - left| x |bottom - top|: the size an output rectangle gives a renderer (either
// corner order).
inline __tag_XSize XRect_Size(const __tag_XRect& rc) {
    __tag_XSize size;
    size.lWidth = rc.right > rc.left ? rc.right - rc.left : rc.left - rc.right;
    size.lHeight = rc.bottom > rc.top ? rc.bottom - rc.top : rc.top - rc.bottom;
    return size;
}
