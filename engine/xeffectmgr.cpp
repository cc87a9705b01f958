// CXEffectMgr and the default effect table (XBaseEffect_*: a plain COmbrixEffect with the
// pass-through renderer).
#include "engine/xeffectmgr.h"

#include <atomic>
#include <new>

#include "engine/ombrixeffect.h"
#include "platform/xplatform.h"

// Runs at most one effect at a time through a table of function pointers chosen by effect
// identifier. Effect_Create checks the resource path, looks the table up, copies it into the
// manager and stores the handle its create slot returns; the later calls go through that copy
// until Effect_Destroy drops the handle. The XBaseEffect_* functions are the table used when the
// lookup finds nothing better, and each one unwraps the handle into a COmbrixEffect. The effect
// mutex covers creation, destruction, table registration and the face rectangle calls. Rendering,
// parameter, animation, GL resource and capture calls take no lock, so they must not overlap
// creation or destruction.
#define OMBRIX_TAG "OMBRIX_ENG"

// ------------------------------------------------------------------ the default table

static COmbrixEffect* AsEffect(void* hEffect) {
    // Unchecked cast: these functions may only be paired with a create slot that stored a
    // COmbrixEffect pointer as the handle, as XBaseEffect_Create does.
    return static_cast<COmbrixEffect*>(hEffect);
}

// Answers success without touching the information record, so a caller sees whatever the record
// held before.
XRESULT XBaseEffect_GetInfo(CXEffectMgr*, void*, char*, _tag_XEffect_Information*) {
    return XERR_NONE;
}

XRESULT XBaseEffect_Create(CXEffectMgr*, _tag_XEffect_InitParam* pInitParam, void** phEffect) {
    if (pInitParam == nullptr || phEffect == nullptr) return XERR_INVALID_PARAM;
    COmbrixEffect* pEffect = new COmbrixEffect();
    if (pEffect == nullptr) return XERR_NO_MEMORY;
    // The effect becomes visible to the caller only once Init has succeeded; a half-initialised
    // one is deleted here and *phEffect stays unwritten.
    XRESULT res = pEffect->Init(pInitParam);
    if (res != XERR_NONE) {
        XOS_Trace(OMBRIX_TAG, "==>XBaseEffect_Create(): [ERROR] fail to initialize effect");
        delete pEffect;
        return res;
    }
    *phEffect = pEffect;
    XOS_Trace(OMBRIX_TAG, "==>XBaseEffect_Create(): successful");
    return XERR_NONE;
}

XRESULT XBaseEffect_Destroy(CXEffectMgr*, void* hEffect, long bDestroy) {
    if (hEffect == nullptr) return XERR_NONE;
    COmbrixEffect* pEffect = AsEffect(hEffect);
    // bDestroy is handed on unchanged; Deinit has to run before the delete because this is the
    // only place that can pass it the caller's choice.
    if (pEffect->Deinit(bDestroy) != XERR_NONE) XOS_ThrowException();
    delete pEffect;
    XOS_Trace(OMBRIX_TAG, "==>XBaseEffect_Destroy(): successful");
    return XERR_NONE;
}

XRESULT XBaseEffect_SetParam(CXEffectMgr*, void* hEffect, void* pData, long lSize) {
    return hEffect ? AsEffect(hEffect)->SetParam(pData, lSize) : XERR_INVALID_PARAM;
}

XRESULT XBaseEffect_GetParam(CXEffectMgr*, void* hEffect, void* pData, long* plSize) {
    return hEffect ? AsEffect(hEffect)->GetParam(pData, plSize) : XERR_INVALID_PARAM;
}

long XBaseEffect_isNeedFaceTracking(CXEffectMgr*, void* hEffect) {
    return hEffect ? AsEffect(hEffect)->isNeedFaceTracking() : 0;
}

XRESULT XBaseEffect_SetFaceRect(CXEffectMgr*, void* hEffect, __tag_XRect* pFaceRect, __tag_XSize sizeFrame,
                                long lAngle) {
    return hEffect ? AsEffect(hEffect)->SetFaceRect(pFaceRect, sizeFrame, lAngle) : XERR_INVALID_PARAM;
}

XRESULT XBaseEffect_GetFaceRect(CXEffectMgr*, void* hEffect, __tag_XRect* pFaceRect, __tag_XSize* pSizeFrame,
                                long* plAngle) {
    return hEffect ? AsEffect(hEffect)->GetFaceRect(pFaceRect, pSizeFrame, plAngle) : XERR_INVALID_PARAM;
}

XRESULT XBaseEffect_BeginAnimation(CXEffectMgr*, void* hEffect) {
    return hEffect ? AsEffect(hEffect)->BeginAnimation() : XERR_INVALID_PARAM;
}

XRESULT XBaseEffect_EndAnimation(CXEffectMgr*, void* hEffect) {
    return hEffect ? AsEffect(hEffect)->EndAnimation() : XERR_INVALID_PARAM;
}

XRESULT XBaseEffect_AnimationDoStep(CXEffectMgr*, void* hEffect, _tag_XEffect_AnimDoStep_Param* pParam) {
    return hEffect ? AsEffect(hEffect)->AnimationDoStep(pParam) : XERR_INVALID_PARAM;
}

// From here on most of the functions answer 0 for a null handle, where the parameter, face and
// animation setters above answer 2. The manager tests its handle first and answers 2 itself, so
// the difference shows only when a slot is called directly.
XRESULT XBaseEffect_CreateGlResource(CXEffectMgr*, void* hEffect) {
    return hEffect ? AsEffect(hEffect)->CreateGlResource() : XERR_NONE;
}

XRESULT XBaseEffect_ResetGlResource(CXEffectMgr*, void* hEffect) {
    return hEffect ? AsEffect(hEffect)->ResetGlResource() : XERR_NONE;
}

XRESULT XBaseEffect_Render(CXEffectMgr*, void* hEffect) {
    return hEffect ? AsEffect(hEffect)->Render() : XERR_NONE;
}

XRESULT XBaseEffect_VideoRecord(CXEffectMgr*, void* hEffect) {
    return hEffect ? AsEffect(hEffect)->VideoRecord() : XERR_NONE;
}

// With a null handle this answers 0 and leaves *ppOutBmp unwritten, so a 0 alone does not prove
// that there is a bitmap.
XRESULT XBaseEffect_CaptureToBuffer(CXEffectMgr*, void* hEffect, unsigned char* pBuffer, long lSize,
                                    __tag_XBITMAP** ppOutBmp) {
    return hEffect ? AsEffect(hEffect)->CaptureToBuffer(pBuffer, lSize, ppOutBmp) : XERR_NONE;
}

XRESULT XBaseEffect_CaptureToBigBuffer(CXEffectMgr*, void* hEffect, _tag_Ombrix_ImgData* pPicture,
                                       __tag_XSize sizeCapture, __tag_XBITMAP** ppOutBmp) {
    if (hEffect == nullptr) return XERR_NONE;
    // The effect's member takes these three arguments in the reverse order of the slot.
    XRESULT res = AsEffect(hEffect)->CaptureBigBmpToBuffer(ppOutBmp, sizeCapture, pPicture);
    XOS_Trace(OMBRIX_TAG, "==>XBaseEffect_CaptureToBigBuffer(): Exit res=%d", static_cast<int>(res));
    return res;
}

// The entries are matched to the slots by position alone. Several neighbours share one signature
// (create and reset GL resource, render, video record), so swapping them would still compile and
// call the wrong function.
const _tag_XEffect_FuncTable g_sXBaseEffect_FuncTable = {
    XBaseEffect_GetInfo,          XBaseEffect_Create,         XBaseEffect_Destroy,
    XBaseEffect_SetParam,         XBaseEffect_GetParam,       XBaseEffect_isNeedFaceTracking,
    XBaseEffect_SetFaceRect,      XBaseEffect_GetFaceRect,    XBaseEffect_BeginAnimation,
    XBaseEffect_EndAnimation,     XBaseEffect_AnimationDoStep, XBaseEffect_CreateGlResource,
    XBaseEffect_ResetGlResource,  XBaseEffect_Render,         XBaseEffect_VideoRecord,
    XBaseEffect_CaptureToBuffer,  XBaseEffect_CaptureToBigBuffer,
};

// ------------------------------------------------------------------ the built-in identifier table

namespace {
// Written once while the library is loaded (before any thread of the application can reach a
// manager), read by every lookup afterwards.
std::atomic<const _tag_XEffect_IdEntry*> g_pBuiltinRows{nullptr};
std::atomic<long> g_lBuiltinCount{0};
}  // namespace

void XEffectMgr_SetBuiltinIdTable(const _tag_XEffect_IdEntry* pEntries, long lCount) {
    const bool bValid = pEntries != nullptr && lCount > 0;
    g_lBuiltinCount.store(bValid ? lCount : 0, std::memory_order_relaxed);
    g_pBuiltinRows.store(bValid ? pEntries : nullptr, std::memory_order_release);
}

const _tag_XEffect_IdEntry* XEffectMgr_GetBuiltinIdTable(long* plCount) {
    const _tag_XEffect_IdEntry* pRows = g_pBuiltinRows.load(std::memory_order_acquire);
    if (plCount != nullptr) *plCount = pRows != nullptr ? g_lBuiltinCount.load(std::memory_order_relaxed) : 0;
    return pRows;
}

// ------------------------------------------------------------------ lookup and path rule

const _tag_XEffect_FuncTable* XEffectMgr_LookupTable(const _tag_XEffect_IdEntry* pEntries, long lCount,
                                                     unsigned long dwEffectID,
                                                     const _tag_XEffect_FuncTable* pDefault) {
    // Binary search, so the rows must be in ascending order of dwEffectID, compared as unsigned.
    // With identifiers 1, 3, 5, 7, a search for 5 probes index 1, then 2, and hits; a search for 4
    // probes 1, then 2, leaves lo = 2 and hi = 1, and answers the default. A count of 0 starts
    // with hi = -1 and skips the loop.
    if (pEntries == nullptr) return pDefault;
    long lo = 0;
    long hi = lCount - 1;
    while (lo <= hi) {
        long mid = lo + (hi - lo) / 2;
        unsigned long id = pEntries[mid].dwEffectID;
        if (id == dwEffectID) {
            // A row without a table is allowed: the identifier is known but served by the default.
            return pEntries[mid].pFuncTable != nullptr ? pEntries[mid].pFuncTable : pDefault;
        }
        if (id < dwEffectID) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return pDefault;
}

// Looks only at the text and never at the file system. An empty path passes, "fx/a" passes because
// it holds a separator, and a bare "fx" is refused with 2.
XRESULT XEffectMgr_CheckResPath(const char* szResPath) {
    if (szResPath == nullptr) return XERR_INVALID_PARAM;
    if (szResPath[0] == '\0') return XERR_NONE;
    for (const char* p = szResPath; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') return XERR_NONE;
    }
    return XERR_INVALID_PARAM;
}

// ------------------------------------------------------------------ the manager

CXEffectMgr::CXEffectMgr() : m_hEffect(nullptr), m_pIdTable(nullptr), m_lIdCount(0), m_pDefaultTable(nullptr) {
    // Zeroed so that every slot reads as null until the first Effect_Create copies a real table
    // in.
    XMemSet(&m_sFuncTable, 0, sizeof(m_sFuncTable));
}

CXEffectMgr::~CXEffectMgr() {
    // Ends an effect that is still live, passing 0 for bDestroy. The mutex that Effect_Destroy
    // locks is a member and still exists while this body runs.
    Effect_Destroy(0);
}

// The rows and the default table are kept by pointer, so they must outlive their use here. A live
// effect is not affected, because it runs on its own copied table; the new rows count from the
// next Effect_Create. Null rows bring the built-in ones back.
void CXEffectMgr::SetIdTable(const _tag_XEffect_IdEntry* pEntries, long lCount,
                             const _tag_XEffect_FuncTable* pDefault) {
    std::lock_guard<std::mutex> lock(m_mtxEffect);
    m_pIdTable = pEntries;
    m_lIdCount = pEntries != nullptr ? lCount : 0;
    m_pDefaultTable = pDefault;
}

const _tag_XEffect_FuncTable* CXEffectMgr::FindFuncTable(unsigned long dwEffectID) const {
    const _tag_XEffect_FuncTable* pDefault = m_pDefaultTable != nullptr ? m_pDefaultTable : &g_sXBaseEffect_FuncTable;
    // Registered rows replace the built-in ones entirely: an identifier missing from them gets the
    // default table, even if a built-in row exists for it.
    if (m_pIdTable != nullptr) return XEffectMgr_LookupTable(m_pIdTable, m_lIdCount, dwEffectID, pDefault);
    long lCount = 0;
    const _tag_XEffect_IdEntry* pRows = XEffectMgr_GetBuiltinIdTable(&lCount);
    return XEffectMgr_LookupTable(pRows, lCount, dwEffectID, pDefault);
}

XRESULT CXEffectMgr::Effect_GetInfo(char*, _tag_XEffect_Information*) {
    return XERR_NONE;
}

XRESULT CXEffectMgr::Effect_Create(_tag_XEffect_InitParam* pInitParam) {
    if (pInitParam == nullptr || pInitParam->szResPath == nullptr) return XERR_INVALID_PARAM;
    // Both argument checks come before anything is changed, so a refused call leaves a live effect
    // running.
    if (XEffectMgr_CheckResPath(pInitParam->szResPath) != XERR_NONE) {
        XOS_Trace(OMBRIX_TAG, "==>CXEffectMgr::Effect_Create(): [ERROR] resource path NOT right, %s",
                  pInitParam->szResPath);
        return XERR_INVALID_PARAM;
    }

    const _tag_XEffect_FuncTable* pTable =
        FindFuncTable(static_cast<unsigned long>(pInitParam->lEffectID));

    std::lock_guard<std::mutex> lock(m_mtxEffect);
    // An effect still live would be lost (and leak) when the new handle is written: callers
    // destroy the old one first; should one remain, it is ended here with its own table.
    if (m_hEffect != nullptr) {
        XOS_ThrowException();
        if (m_sFuncTable.fnDestroy != nullptr) m_sFuncTable.fnDestroy(this, m_hEffect, 1);
        m_hEffect = nullptr;
    }
    // Copied only after the old effect is gone, since ending that one needs its own destroy slot.
    m_sFuncTable = *pTable;
    if (m_sFuncTable.fnCreate == nullptr) return XERR_UNSUPPORTED;
    void* hEffect = nullptr;
    // The create slot runs with the effect mutex held, and std::mutex is not recursive, so it must
    // not call back into a manager method that locks, such as Effect_Destroy or
    // Effect_SetFaceRect.
    XRESULT res = m_sFuncTable.fnCreate(this, pInitParam, &hEffect);
    // A failed create leaves no effect, whatever the slot wrote into the local handle. The new
    // table stays in place, but the forwarding calls test the handle first.
    m_hEffect = res == XERR_NONE ? hEffect : nullptr;
    return res;
}

XRESULT CXEffectMgr::Effect_Destroy(long bDestroy) {
    std::lock_guard<std::mutex> lock(m_mtxEffect);
    if (m_hEffect == nullptr) return XERR_NONE;
    XRESULT res = XERR_UNSUPPORTED;
    if (m_sFuncTable.fnDestroy != nullptr) res = m_sFuncTable.fnDestroy(this, m_hEffect, bDestroy);
    // The handle is forgotten whatever the slot answered, so a second call finds nothing and
    // answers 0, and a failed destroy cannot be retried.
    m_hEffect = nullptr;
    return res;
}

// Forwarding: no effect -> the "no effect" answer; a null slot -> 3; else the slot's answer.
#define XEFFECTMGR_FORWARD(slot, noEffect, ...)                      \
    do {                                                             \
        if (m_hEffect == nullptr) return (noEffect);                 \
        if (m_sFuncTable.slot == nullptr) return XERR_UNSUPPORTED;   \
        return m_sFuncTable.slot(this, m_hEffect, ##__VA_ARGS__);    \
    } while (0)

XRESULT CXEffectMgr::SetParam(void* pData, long lSize) {
    XEFFECTMGR_FORWARD(fnSetParam, XERR_INVALID_PARAM, pData, lSize);
}

XRESULT CXEffectMgr::GetParam(void* pData, long* plSize) {
    XEFFECTMGR_FORWARD(fnGetParam, XERR_INVALID_PARAM, pData, plSize);
}

long CXEffectMgr::Effect_isNeedFaceTracking() {
    // Both missing cases answer 0 and not an error code, because any non-zero value would read as
    // "needs face tracking".
    if (m_hEffect == nullptr || m_sFuncTable.fnIsNeedFaceTracking == nullptr) return 0;
    return m_sFuncTable.fnIsNeedFaceTracking(this, m_hEffect);
}

XRESULT CXEffectMgr::Effect_SetFaceRect(__tag_XRect* pFaceRect, __tag_XSize sizeFrame, long lAngle) {
    // Called from any thread: excluded from the effect's replacement on the GL thread.
    std::lock_guard<std::mutex> lock(m_mtxEffect);
    // The macro returns from inside the function, so the slot runs with the lock held and the
    // guard releases it on every path.
    XEFFECTMGR_FORWARD(fnSetFaceRect, XERR_INVALID_PARAM, pFaceRect, sizeFrame, lAngle);
}

XRESULT CXEffectMgr::Effect_GetFaceRect(__tag_XRect* pFaceRect, __tag_XSize* pSizeFrame, long* plAngle) {
    std::lock_guard<std::mutex> lock(m_mtxEffect);
    XEFFECTMGR_FORWARD(fnGetFaceRect, XERR_INVALID_PARAM, pFaceRect, pSizeFrame, plAngle);
}

XRESULT CXEffectMgr::Effect_BeginAnimation() {
    // With no further arguments, the ## before __VA_ARGS__ in the macro removes the comma that
    // would otherwise be left after m_hEffect.
    XEFFECTMGR_FORWARD(fnBeginAnimation, XERR_INVALID_PARAM);
}

// Written out instead of using the forwarding macro, which returns the slot's answer at once and
// would leave no place to trace the elapsed time. Effect_Render and Effect_VideoRecord follow the
// same pattern.
XRESULT CXEffectMgr::Effect_AnimationDoStep(_tag_XEffect_AnimDoStep_Param* pParam) {
    if (m_hEffect == nullptr) return XERR_INVALID_PARAM;
    if (m_sFuncTable.fnAnimationDoStep == nullptr) return XERR_UNSUPPORTED;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = m_sFuncTable.fnAnimationDoStep(this, m_hEffect, pParam);
    XOS_Trace(OMBRIX_TAG, "==>CXEffectMgr::Effect_AnimationDoStep(): constTime=%ldms",
              static_cast<long>(XOS_GetCurrTimeStamp() - t0));
    return res;
}

XRESULT CXEffectMgr::Effect_EndAnimation() {
    XEFFECTMGR_FORWARD(fnEndAnimation, XERR_INVALID_PARAM);
}

XRESULT CXEffectMgr::Effect_CreateGlResource() {
    XEFFECTMGR_FORWARD(fnCreateGlResource, XERR_INVALID_PARAM);
}

XRESULT CXEffectMgr::Effect_ResetGlResource() {
    XEFFECTMGR_FORWARD(fnResetGlResource, XERR_INVALID_PARAM);
}

XRESULT CXEffectMgr::Effect_Render() {
    if (m_hEffect == nullptr) return XERR_INVALID_PARAM;
    if (m_sFuncTable.fnRender == nullptr) return XERR_UNSUPPORTED;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = m_sFuncTable.fnRender(this, m_hEffect);
    XOS_Trace(OMBRIX_TAG, "==>CXEffectMgr::Effect_Render(): constTime=%ldms",
              static_cast<long>(XOS_GetCurrTimeStamp() - t0));
    return res;
}

XRESULT CXEffectMgr::Effect_VideoRecord() {
    if (m_hEffect == nullptr) return XERR_INVALID_PARAM;
    if (m_sFuncTable.fnVideoRecord == nullptr) return XERR_UNSUPPORTED;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = m_sFuncTable.fnVideoRecord(this, m_hEffect);
    XOS_Trace(OMBRIX_TAG, "==>CXEffectMgr::Effect_VideoRecord(): constTime=%ldms",
              static_cast<long>(XOS_GetCurrTimeStamp() - t0));
    return res;
}

// When there is no effect or the slot is null, *ppOutBmp is not touched, so callers should set it
// to null beforehand. The same holds for the full-size capture below.
XRESULT CXEffectMgr::Effect_CaptureToBuffer(unsigned char* pBuffer, long lSize, __tag_XBITMAP** ppOutBmp) {
    XEFFECTMGR_FORWARD(fnCaptureToBuffer, XERR_INVALID_PARAM, pBuffer, lSize, ppOutBmp);
}

XRESULT CXEffectMgr::Effect_CaptureToBigBuffer(_tag_Ombrix_ImgData* pPicture, __tag_XSize sizeCapture,
                                               __tag_XBITMAP** ppOutBmp) {
    XEFFECTMGR_FORWARD(fnCaptureToBigBuffer, XERR_INVALID_PARAM, pPicture, sizeCapture, ppOutBmp);
}
