/*
 * Stands in for real effects with a function table whose slots count their calls in one
 * process-wide control record and answer fixed or preset results. Install makes the table the
 * manager's default, so calls for any identifier land here. Create allocates a small handle,
 * Destroy frees it, and Render copies what the handle's output description holds at that moment
 * into the control record. Reset must run before the first effect is made, since it sets the
 * values that switch the forced failures off.
 */
#include "engine/recording_effect.h"

#include <string.h>

#include "platform/xbitmap.h"
#include "platform/xplatform.h"

namespace rec {

const unsigned char kCaptureBytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Existing effects are not freed: live just goes back to 0, so one destroyed later takes it to -1.
// The hook and lastOutput are plain fields, so no other thread may be inside the table meanwhile.
void Control::Reset() {
    for (auto& c : calls) c = 0;
    live = 0;
    lastDestroyFlag = -1;
    failCreateId = -2;
    failBeginId = -2;
    lastCreatedId = -1;
    captureResult = 0;
    lastLevel = -1;
    memset(&lastOutput, 0, sizeof(lastOutput));
    onCreate = nullptr;
    onCreateUser = nullptr;
}

Control& Ctl() {
    static Control s_ctl;
    return s_ctl;
}

namespace {

inline void Count(Slot s) { Ctl().calls[s].fetch_add(1); }

XRESULT GetInfo(CXEffectMgr*, void*, char*, _tag_XEffect_Information*) { Count(kGetInfo); return 0; }

XRESULT Create(CXEffectMgr*, _tag_XEffect_InitParam* p, void** ph) {
    Count(kCreate);
    if (p == nullptr || ph == nullptr) return XERR_INVALID_PARAM;
    // The hook runs before the forced failure, so it also hears of an identifier that is then
    // refused; live and lastCreatedId change on success alone.
    if (Ctl().onCreate != nullptr) Ctl().onCreate(p->lEffectID, Ctl().onCreateUser);
    if (p->lEffectID == Ctl().failCreateId.load()) return XERR_FAILED;
    Effect* e = static_cast<Effect*>(XMemAlloc(sizeof(Effect)));
    if (e == nullptr) return XERR_NO_MEMORY;
    e->lEffectID = p->lEffectID;
    // The description is borrowed and read again at Render, so it must outlive the effect.
    e->pOutputFbo = p->pOutputFbo;
    *ph = e;
    Ctl().live.fetch_add(1);
    Ctl().lastCreatedId = p->lEffectID;
    return 0;
}

XRESULT Destroy(CXEffectMgr*, void* h, long bDestroy) {
    Count(kDestroy);
    if (h == nullptr) return 0;
    Ctl().lastDestroyFlag = bDestroy;
    Ctl().live.fetch_sub(1);
    XMemFree(h);
    return 0;
}

XRESULT SetParam(CXEffectMgr*, void*, void*, long) { Count(kSetParam); return 3; }
XRESULT GetParam(CXEffectMgr*, void*, void*, long*) { Count(kGetParam); return 3; }
long IsNeedFaceTracking(CXEffectMgr*, void*) { Count(kIsNeedFaceTracking); return 0; }
XRESULT SetFaceRect(CXEffectMgr*, void*, __tag_XRect*, __tag_XSize, long) { Count(kSetFaceRect); return 0; }
XRESULT GetFaceRect(CXEffectMgr*, void*, __tag_XRect*, __tag_XSize*, long*) { Count(kGetFaceRect); return 3; }

XRESULT BeginAnimation(CXEffectMgr*, void* h) {
    Count(kBeginAnimation);
    return static_cast<Effect*>(h)->lEffectID == Ctl().failBeginId.load() ? XERR_FAILED : 0;
}

XRESULT EndAnimation(CXEffectMgr*, void*) { Count(kEndAnimation); return 0; }
XRESULT AnimationDoStep(CXEffectMgr*, void*, _tag_XEffect_AnimDoStep_Param*) { Count(kAnimationDoStep); return 0; }
XRESULT CreateGlResource(CXEffectMgr*, void*) { Count(kCreateGlResource); return 0; }
XRESULT ResetGlResource(CXEffectMgr*, void*) { Count(kResetGlResource); return 0; }
XRESULT Render(CXEffectMgr*, void* h) {
    Count(kRender);
    const Effect* e = static_cast<const Effect*>(h);
    Ctl().lastLevel = e->pOutputFbo != nullptr ? e->pOutputFbo->lOpacity : -1;
    if (e->pOutputFbo != nullptr) Ctl().lastOutput = *e->pOutputFbo;
    return 0;
}
XRESULT VideoRecord(CXEffectMgr*, void*) { Count(kVideoRecord); return 0; }

XRESULT CaptureToBuffer(CXEffectMgr*, void*, unsigned char*, long, __tag_XBITMAP** out) {
    Count(kCaptureToBuffer);
    long res = Ctl().captureResult.load();
    if (res != 0) return res;
    __tag_XBITMAP* bmp = XBmpAlloc(XBMP_FMT_RGBA32, 2, 2);
    if (bmp == nullptr) return XERR_NO_MEMORY;
    // Two rows of 2 x 4 bytes fill the 16 in one copy, which counts on rows without padding.
    memcpy(bmp->plane[0], kCaptureBytes, sizeof(kCaptureBytes));
    *out = bmp;
    return 0;
}

XRESULT CaptureToBigBuffer(CXEffectMgr*, void*, _tag_Ombrix_ImgData*, __tag_XSize, __tag_XBITMAP**) {
    Count(kCaptureToBigBuffer);
    return 3;
}

// The entries go by position, and several slots share a signature, so two swapped ones would still
// compile and count under the wrong slot.
const _tag_XEffect_FuncTable kTable = {
    GetInfo, Create, Destroy, SetParam, GetParam, IsNeedFaceTracking, SetFaceRect, GetFaceRect, BeginAnimation,
    EndAnimation, AnimationDoStep, CreateGlResource, ResetGlResource, Render, VideoRecord, CaptureToBuffer,
    CaptureToBigBuffer,
};

}  // namespace

const _tag_XEffect_FuncTable* Table() { return &kTable; }

void Install(CXEffectMgr* pMgr) {
    // No identifier rows: every identifier reaches the default, which is the recording table.
    static const _tag_XEffect_IdEntry kNone[1] = {{0xFFFFFFFFFFFFFFFFUL, &kTable}};
    pMgr->SetIdTable(kNone, 0, &kTable);
}

}  // namespace rec
