// A recording effect table for engine tests: every slot counts its calls, Create can be told to
// fail for one identifier, BeginAnimation to fail, and CaptureToBuffer hands out a small bitmap
// with known bytes. No GL. Install it with Install(engine-or-manager) before the first effect.
#pragma once

#include <atomic>
#include <vector>

#include "engine/xeffectmgr.h"

namespace rec {

enum Slot {
    kGetInfo, kCreate, kDestroy, kSetParam, kGetParam, kIsNeedFaceTracking, kSetFaceRect, kGetFaceRect,
    kBeginAnimation, kEndAnimation, kAnimationDoStep, kCreateGlResource, kResetGlResource, kRender,
    kVideoRecord, kCaptureToBuffer, kCaptureToBigBuffer, kSlotCount
};

struct Control {
    std::atomic<long> calls[kSlotCount];
    std::atomic<long> live;          // effects created and not destroyed
    std::atomic<long> lastDestroyFlag;
    std::atomic<long> failCreateId;  // Create answers 1 for this identifier (-2: never)
    std::atomic<long> failBeginId;   // BeginAnimation answers 1 for effects of this identifier
    std::atomic<long> lastCreatedId;
    std::atomic<long> captureResult; // what CaptureToBuffer answers (with a bitmap when 0)
    std::atomic<long> lastLevel;     // lOpacity of the output description at the last Render
    // The whole output description at the last Render (written on the GL thread; read it there
    // or after the GL thread is done).
    _tag_Ombrix_OutputFbo lastOutput;
    // Called from Create (on the GL thread) with the identifier being created; set before use.
    void (*onCreate)(long id, void* user) = nullptr;
    void* onCreateUser = nullptr;
    void Reset();
};

Control& Ctl();

// The effect handle of the recording table.
struct Effect {
    long lEffectID;
    const _tag_Ombrix_OutputFbo* pOutputFbo;
};

// The table, and an identifier table mapping `ids` (sorted) to it; the default is the table too.
const _tag_XEffect_FuncTable* Table();
// Installs the recording table for every identifier (sorted ids given + default).
void Install(CXEffectMgr* pMgr);

// Bytes of the bitmap CaptureToBuffer hands out (2 x 2 RGBA, format 0x4000).
extern const unsigned char kCaptureBytes[16];

}  // namespace rec
