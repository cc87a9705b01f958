// CXEffectMgr: maps an effect identifier to one of the constant effect-function tables, keeps a
// copy of the chosen table and the one live effect handle, and forwards every effect call through
// the copy. The engine never names a filter class; it reaches every filter through this manager.
//
// The tables: the default table of the XBaseEffect_* functions (a plain COmbrixEffect with the
// pass-through renderer) serves identifier 0, identifier 0x1001 (full-size capture) and every
// identifier outside the identifier table. The identifier table itself is not the engine's: the
// filters build it and the library's top level hands it over once, when the library is loaded
// (XEffectMgr_SetBuiltinIdTable). Until then, and in a build without filters, every identifier
// selects the default table.
#pragma once

#include <mutex>

#include "engine/ombrixeffect.h"
#include "engine/xrecords.h"

class CXEffectMgr;

// The effect-function table: seventeen plain function pointers in this slot order. Every function
// takes the manager first and, except Create, the effect handle (the effect object) second.
// Slot 0 is never called (its function answers 0 without reading its arguments); slot 16 is null
// in every filter table, only the default table fills it.
typedef XRESULT (*PFN_XEFFECT_GETINFO)(CXEffectMgr* pMgr, void* hEffect, char* szName,
                                       _tag_XEffect_Information* pInfo);
typedef XRESULT (*PFN_XEFFECT_CREATE)(CXEffectMgr* pMgr, _tag_XEffect_InitParam* pInitParam,
                                      void** phEffect);
typedef XRESULT (*PFN_XEFFECT_DESTROY)(CXEffectMgr* pMgr, void* hEffect, long bDestroy);
typedef XRESULT (*PFN_XEFFECT_SETPARAM)(CXEffectMgr* pMgr, void* hEffect, void* pData, long lSize);
typedef XRESULT (*PFN_XEFFECT_GETPARAM)(CXEffectMgr* pMgr, void* hEffect, void* pData, long* plSize);
typedef long (*PFN_XEFFECT_ISNEEDFACETRACKING)(CXEffectMgr* pMgr, void* hEffect);
typedef XRESULT (*PFN_XEFFECT_SETFACERECT)(CXEffectMgr* pMgr, void* hEffect, __tag_XRect* pFaceRect,
                                           __tag_XSize sizeFrame, long lAngle);
typedef XRESULT (*PFN_XEFFECT_GETFACERECT)(CXEffectMgr* pMgr, void* hEffect, __tag_XRect* pFaceRect,
                                           __tag_XSize* pSizeFrame, long* plAngle);
typedef XRESULT (*PFN_XEFFECT_NOARG)(CXEffectMgr* pMgr, void* hEffect);
typedef XRESULT (*PFN_XEFFECT_ANIMATIONDOSTEP)(CXEffectMgr* pMgr, void* hEffect,
                                               _tag_XEffect_AnimDoStep_Param* pParam);
typedef XRESULT (*PFN_XEFFECT_CAPTURETOBUFFER)(CXEffectMgr* pMgr, void* hEffect, unsigned char* pBuffer,
                                               long lSize, __tag_XBITMAP** ppOutBmp);
typedef XRESULT (*PFN_XEFFECT_CAPTURETOBIGBUFFER)(CXEffectMgr* pMgr, void* hEffect,
                                                  _tag_Ombrix_ImgData* pPicture, __tag_XSize sizeCapture,
                                                  __tag_XBITMAP** ppOutBmp);

typedef struct _tag_XEffect_FuncTable {
    PFN_XEFFECT_GETINFO fnGetInfo;                        // 0
    PFN_XEFFECT_CREATE fnCreate;                          // 1
    PFN_XEFFECT_DESTROY fnDestroy;                        // 2
    PFN_XEFFECT_SETPARAM fnSetParam;                      // 3
    PFN_XEFFECT_GETPARAM fnGetParam;                      // 4
    PFN_XEFFECT_ISNEEDFACETRACKING fnIsNeedFaceTracking;  // 5
    PFN_XEFFECT_SETFACERECT fnSetFaceRect;                // 6
    PFN_XEFFECT_GETFACERECT fnGetFaceRect;                // 7
    PFN_XEFFECT_NOARG fnBeginAnimation;                   // 8
    PFN_XEFFECT_NOARG fnEndAnimation;                     // 9
    PFN_XEFFECT_ANIMATIONDOSTEP fnAnimationDoStep;        // 10
    PFN_XEFFECT_NOARG fnCreateGlResource;                 // 11
    PFN_XEFFECT_NOARG fnResetGlResource;                  // 12
    PFN_XEFFECT_NOARG fnRender;                           // 13
    PFN_XEFFECT_NOARG fnVideoRecord;                      // 14
    PFN_XEFFECT_CAPTURETOBUFFER fnCaptureToBuffer;        // 15
    PFN_XEFFECT_CAPTURETOBIGBUFFER fnCaptureToBigBuffer;  // 16
} _tag_XEffect_FuncTable;

static_assert(sizeof(_tag_XEffect_FuncTable) == 17 * sizeof(void*), "_tag_XEffect_FuncTable layout");
static_assert(offsetof(_tag_XEffect_FuncTable, fnEndAnimation) == 9 * sizeof(void*), "slot 9 is EndAnimation");
static_assert(offsetof(_tag_XEffect_FuncTable, fnCaptureToBigBuffer) == 16 * sizeof(void*), "slot 16");

// One row of an identifier table: identifier -> effect-function table. Rows are sorted by
// identifier, strictly rising (the lookup is a binary search).
typedef struct _tag_XEffect_IdEntry {
    unsigned long dwEffectID;
    const _tag_XEffect_FuncTable* pFuncTable;
} _tag_XEffect_IdEntry;

// Identifiers with a meaning of their own; both select the default table.
#define XEFFECT_ID_NONE 0x0L
#define XEFFECT_ID_BIGCAPTURE 0x1001L

XEXTERN_C_BEGIN
// The default table's functions (plain COmbrixEffect, pass-through renderer).
XEXPORT XRESULT XBaseEffect_GetInfo(CXEffectMgr* pMgr, void* hEffect, char* szName, _tag_XEffect_Information* pInfo);
XEXPORT XRESULT XBaseEffect_Create(CXEffectMgr* pMgr, _tag_XEffect_InitParam* pInitParam, void** phEffect);
XEXPORT XRESULT XBaseEffect_Destroy(CXEffectMgr* pMgr, void* hEffect, long bDestroy);
XEXPORT XRESULT XBaseEffect_SetParam(CXEffectMgr* pMgr, void* hEffect, void* pData, long lSize);
XEXPORT XRESULT XBaseEffect_GetParam(CXEffectMgr* pMgr, void* hEffect, void* pData, long* plSize);
XEXPORT long XBaseEffect_isNeedFaceTracking(CXEffectMgr* pMgr, void* hEffect);
XEXPORT XRESULT XBaseEffect_SetFaceRect(CXEffectMgr* pMgr, void* hEffect, __tag_XRect* pFaceRect,
                                        __tag_XSize sizeFrame, long lAngle);
XEXPORT XRESULT XBaseEffect_GetFaceRect(CXEffectMgr* pMgr, void* hEffect, __tag_XRect* pFaceRect,
                                        __tag_XSize* pSizeFrame, long* plAngle);
XEXPORT XRESULT XBaseEffect_BeginAnimation(CXEffectMgr* pMgr, void* hEffect);
XEXPORT XRESULT XBaseEffect_EndAnimation(CXEffectMgr* pMgr, void* hEffect);
XEXPORT XRESULT XBaseEffect_AnimationDoStep(CXEffectMgr* pMgr, void* hEffect, _tag_XEffect_AnimDoStep_Param* pParam);
XEXPORT XRESULT XBaseEffect_CreateGlResource(CXEffectMgr* pMgr, void* hEffect);
XEXPORT XRESULT XBaseEffect_ResetGlResource(CXEffectMgr* pMgr, void* hEffect);
XEXPORT XRESULT XBaseEffect_Render(CXEffectMgr* pMgr, void* hEffect);
XEXPORT XRESULT XBaseEffect_VideoRecord(CXEffectMgr* pMgr, void* hEffect);
XEXPORT XRESULT XBaseEffect_CaptureToBuffer(CXEffectMgr* pMgr, void* hEffect, unsigned char* pBuffer, long lSize,
                                            __tag_XBITMAP** ppOutBmp);
XEXPORT XRESULT XBaseEffect_CaptureToBigBuffer(CXEffectMgr* pMgr, void* hEffect, _tag_Ombrix_ImgData* pPicture,
                                               __tag_XSize sizeCapture, __tag_XBITMAP** ppOutBmp);
XEXTERN_C_END

// The default table (the XBaseEffect_* functions in slot order).
XEXPORT extern const _tag_XEffect_FuncTable g_sXBaseEffect_FuncTable;

XEXTERN_C_BEGIN
// The built-in identifier table: the table handed over with XEffectMgr_SetBuiltinIdTable (in the
// library, the ninety filters in identifier order, each row naming its filter's table), or null
// and a count of 0 when none was handed over. Every manager looks identifiers up in it unless
// given a table of its own with SetIdTable.
XEXPORT const _tag_XEffect_IdEntry* XEffectMgr_GetBuiltinIdTable(long* plCount);

// Hands the manager the built-in identifier table (sorted, strictly rising identifiers; the rows
// must stay valid for the life of the library). Called once by the library's top level while the
// library is loaded, before any engine exists; null rows or a count below 1 clear it. Internal
// to the library.
void XEffectMgr_SetBuiltinIdTable(const _tag_XEffect_IdEntry* pEntries, long lCount);

// Binary search of a sorted identifier table; a miss answers pDefault.
XEXPORT const _tag_XEffect_FuncTable* XEffectMgr_LookupTable(const _tag_XEffect_IdEntry* pEntries, long lCount,
                                                             unsigned long dwEffectID,
                                                             const _tag_XEffect_FuncTable* pDefault);

// The resource-path rule of Effect_Create: null is refused (2), an empty path passes, a non-empty
// one must contain '/' or '\\' (else 2). Answers 0 when the path is acceptable.
XEXPORT XRESULT XEffectMgr_CheckResPath(const char* szResPath);
XEXTERN_C_END

class XEXPORT CXEffectMgr {
public:
    CXEffectMgr();
    virtual ~CXEffectMgr();  // destroys a live effect with bDestroy 0

    XRESULT Effect_GetInfo(char* szName, _tag_XEffect_Information* pInfo);
    XRESULT Effect_Create(_tag_XEffect_InitParam* pInitParam);
    XRESULT Effect_Destroy(long bDestroy);
    XRESULT SetParam(void* pData, long lSize);
    XRESULT GetParam(void* pData, long* plSize);
    long Effect_isNeedFaceTracking();
    XRESULT Effect_SetFaceRect(__tag_XRect* pFaceRect, __tag_XSize sizeFrame, long lAngle);
    XRESULT Effect_GetFaceRect(__tag_XRect* pFaceRect, __tag_XSize* pSizeFrame, long* plAngle);
    XRESULT Effect_BeginAnimation();
    XRESULT Effect_AnimationDoStep(_tag_XEffect_AnimDoStep_Param* pParam);
    XRESULT Effect_EndAnimation();
    XRESULT Effect_CreateGlResource();
    XRESULT Effect_ResetGlResource();
    XRESULT Effect_Render();
    XRESULT Effect_VideoRecord();
    XRESULT Effect_CaptureToBuffer(unsigned char* pBuffer, long lSize, __tag_XBITMAP** ppOutBmp);
    XRESULT Effect_CaptureToBigBuffer(_tag_Ombrix_ImgData* pPicture, __tag_XSize sizeCapture,
                                      __tag_XBITMAP** ppOutBmp);

    // The live effect handle (null when none) and the table it was created with.
    void* GetEffectHandle() const { return m_hEffect; }
    const _tag_XEffect_FuncTable* GetFuncTable() const { return &m_sFuncTable; }

    // Test seam: look identifiers up in another sorted table, with another default table (null
    // entries restore the built-in list, a null default the XBaseEffect_* table). Call it only
    // while no effect is live.
    void SetIdTable(const _tag_XEffect_IdEntry* pEntries, long lCount, const _tag_XEffect_FuncTable* pDefault);
    const _tag_XEffect_FuncTable* FindFuncTable(unsigned long dwEffectID) const;

private:
    CXEffectMgr(const CXEffectMgr&) = delete;
    CXEffectMgr& operator=(const CXEffectMgr&) = delete;

    _tag_XEffect_FuncTable m_sFuncTable;  // copy of the chosen table, all null at construction
    void* m_hEffect;                      // live effect handle, null when none

    const _tag_XEffect_IdEntry* m_pIdTable;
    long m_lIdCount;
    const _tag_XEffect_FuncTable* m_pDefaultTable;

    // Guards the table copy and the handle against the one call that comes from other threads
    // (Effect_SetFaceRect) while the GL thread replaces the effect.
    std::mutex m_mtxEffect;
};
