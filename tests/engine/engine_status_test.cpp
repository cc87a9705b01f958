// The engine's status machine as the application sees it: a transcript table. Each row is a
// sequence of flat-interface calls; each step names the call, what it answers, the status
// notifications it produces (-102 stands for a capture-done notification) and GetStatus after
// it. Every notification is also checked against GetStatus at the moment it arrives: a
// status notification tells the status the engine then reports. Effects are the recording
// table (no pictures), so the rows are about the status machine alone.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/engine_support.h"
#include "engine/recording_effect.h"

namespace {

using namespace enginetest;

constexpr int W = 16;
constexpr int H = 16;

class StatusTranscript : public glrig::GLTest {};

enum Call {
    kCreated,       // OnSurfaceCreated
    kChanged,       // OnSurfaceChanged(a, b)
    kDraw,          // OnSurfaceDrawFrame
    kSelect,        // SelectEffect(a)
    kSelectInNext,  // the next effect creation stores SelectEffect(a) while it runs
    kCapture,       // CaptureToBuffer
    kBigCapture,    // CaptureToBigBmp (a 4 x 4 B,G,R,A picture)
    kRecord,        // OnVideoRecord
    kPush,          // a texture frame pushed
    kLose,          // the context is lost (the rig makes a new one current)
    kDestroying,    // status 5 set (nothing in the library sets it)
    kDeinit,        // the engine's Deinit
};

struct Step {
    Call call;
    long a;
    long b;
    long answer;              // expected result; -1: not checked
    std::vector<long> notes;  // status values, -102 for capture done
    unsigned long status;     // GetStatus after the call
};

struct Row {
    const char* name;
    std::vector<Step> steps;
};

const long kFx = 0x12345;  // identifiers outside the list: the recording table serves all
const long kFy = 0x54321;

// The steps that bring a new engine to running with a frame drawn.
std::vector<Step> Running(std::vector<Step> more) {
    std::vector<Step> s = {
        {kCreated, 0, 0, 0, {1, 2}, OMBRENG_STATUS_RUNNING},
        {kChanged, W, H, 0, {}, OMBRENG_STATUS_RUNNING},
        {kPush, 0, 0, 0, {}, OMBRENG_STATUS_RUNNING},
        {kDraw, 0, 0, 0, {}, OMBRENG_STATUS_RUNNING},
    };
    s.insert(s.end(), more.begin(), more.end());
    return s;
}

const std::vector<long> kCaptureNotes = {4, -102, 2};

std::vector<Row> Rows() {
    const unsigned long P = OMBRENG_STATUS_PREPARING, R = OMBRENG_STATUS_RUNNING, S = OMBRENG_STATUS_EFFECTSELECTING,
                        C = OMBRENG_STATUS_CAPTURING, I = OMBRENG_STATUS_IDLE;
    return {
        // 1 -> 2 by the surface calls.
        {"preparing_to_running_by_surface_created", {{kCreated, 0, 0, 0, {1, 2}, R}}},
        {"preparing_to_running_by_first_size", {{kChanged, W, H, 0, {2}, R}, {kCreated, 0, 0, 0, {2}, R}}},
        {"preparing_size_zero_only_recorded", {{kChanged, 0, 0, 0, {}, P}, {kCreated, 0, 0, 0, {1, 2}, R}}},
        {"preparing_refuses_requests",
         {{kCapture, 0, 0, 5, {}, P}, {kDraw, 0, 0, 0, {}, P}, {kRecord, 0, 0, 5, {}, P}}},
        {"preparing_stores_selection", {{kSelect, kFx, 0, 0, {}, P}, {kCreated, 0, 0, 0, {1, 2}, R}}},
        // 2 -> 3 -> 2 and 2 -> 4 -> 2.
        {"selection_and_switch",
         Running({{kSelect, kFx, 0, 0, {}, S}, {kDraw, 0, 0, 0, {}, R}, {kSelect, kFx, 0, 0, {}, R}})},
        {"capture_and_capture_step", Running({{kCapture, 0, 0, 0, {}, C}, {kDraw, 0, 0, 0, kCaptureNotes, R}})},
        {"full_size_capture_request", Running({{kBigCapture, 0, 0, 0, {}, C}, {kDraw, 0, 0, 0, kCaptureNotes, R}})},
        {"requests_refused_while_pending",
         Running({{kCapture, 0, 0, 0, {}, C}, {kSelect, kFx, 0, 5, {}, C}, {kCapture, 0, 0, 5, {}, C},
                  {kDraw, 0, 0, 0, kCaptureNotes, R}, {kSelect, kFx, 0, 0, {}, S}, {kCapture, 0, 0, 5, {}, S},
                  {kDraw, 0, 0, 0, {}, R}})},
        // 2 -> 0 -> 2 by a new surface size; the same size or the same turned is only recorded.
        {"new_size_recreates", Running({{kChanged, W / 2, H, 0, {2}, R}})},
        {"same_or_turned_size_only_recorded", Running({{kChanged, W, H, 0, {}, R}, {kChanged, H, W, 0, {}, R}})},
        {"first_size_while_running_only_recorded",
         {{kCreated, 0, 0, 0, {1, 2}, R}, {kChanged, W, H, 0, {}, R}}},
        // Video record holds 6 only while running, and never drops a pending request.
        {"record_while_running", Running({{kRecord, 0, 0, 0, {}, R}})},
        {"record_keeps_pending_capture", Running({{kCapture, 0, 0, 0, {}, C}, {kRecord, 0, 0, 0, {}, C},
                                                  {kDraw, 0, 0, 0, kCaptureNotes, R}})},
        {"record_keeps_pending_selection",
         Running({{kSelect, kFx, 0, 0, {}, S}, {kRecord, 0, 0, 0, {}, S}, {kDraw, 0, 0, 0, {}, R}})},
        {"record_without_frame", {{kCreated, 0, 0, 0, {1, 2}, R}, {kRecord, 0, 0, 5, {}, R}}},
        // 5 -> 0 by the draw step; 2 -> 0 by Deinit.
        {"destroying_step", Running({{kDestroying, 0, 0, -1, {}, OMBRENG_STATUS_DESTROYING}, {kDraw, 0, 0, 0, {}, I}})},
        {"deinit_while_running", Running({{kDeinit, 0, 0, 0, {}, I}})},
        // Surface calls with a pending capture: it stays pending and says nothing until its step.
        {"capture_pending_over_lost_context",
         Running({{kCapture, 0, 0, 0, {}, C}, {kLose, 0, 0, -1, {}, C}, {kCreated, 0, 0, 0, {}, C},
                  {kDraw, 0, 0, 0, kCaptureNotes, R}})},
        {"capture_pending_over_new_size",
         Running({{kCapture, 0, 0, 0, {}, C}, {kChanged, W / 2, H, 0, {}, C}, {kDraw, 0, 0, 0, kCaptureNotes, R}})},
        {"capture_pending_over_same_size",
         Running({{kCapture, 0, 0, 0, {}, C}, {kChanged, W, H, 0, {}, C}, {kDraw, 0, 0, 0, kCaptureNotes, R}})},
        // Surface calls with a pending selection: the surface call creates it and runs.
        {"selection_pending_over_lost_context",
         Running({{kSelect, kFx, 0, 0, {}, S}, {kLose, 0, 0, -1, {}, S}, {kCreated, 0, 0, 0, {2}, R},
                  {kDraw, 0, 0, 0, {}, R}})},
        {"selection_pending_over_new_size",
         Running({{kSelect, kFx, 0, 0, {}, S}, {kChanged, W / 2, H, 0, {2}, R}, {kDraw, 0, 0, 0, {}, R}})},
        // A selection stored while a surface call creates the effect: the engine is left selecting
        // without a running notification; the switch step sends it.
        {"selection_during_surface_creation",
         {{kSelect, kFx, 0, 0, {}, P}, {kSelectInNext, kFy, 0, -1, {}, P}, {kCreated, 0, 0, 0, {1}, S},
          {kDraw, 0, 0, 0, {2}, R}, {kSelect, kFx, 0, 0, {}, S}, {kDraw, 0, 0, 0, {}, R}}},
        {"selection_during_creation_after_lost_context",
         Running({{kSelectInNext, kFy, 0, -1, {}, R}, {kLose, 0, 0, -1, {}, R}, {kCreated, 0, 0, 0, {}, S},
                  {kDraw, 0, 0, 0, {2}, R}})},
        // The context lost while running: created again, running again.
        {"lost_context_while_running", Running({{kLose, 0, 0, -1, {}, R}, {kCreated, 0, 0, 0, {2}, R}})},
    };
}

struct Seen {
    long code;
    long p2;
    unsigned long statusThen;
};

// The engine with a callback that records each notification and GetStatus at that moment.
struct Probe {
    void* h = nullptr;
    std::mutex mtx;
    std::vector<Seen> seen;

    static long Callback(void* user, unsigned long code, unsigned long, long p2, long) {
        Probe* p = static_cast<Probe*>(user);
        unsigned long s = 99;
        OmbrixEng_GetStatus(p->h, &s);
        std::lock_guard<std::mutex> lock(p->mtx);
        p->seen.push_back({(long)code, code == OMBRENG_NOTIFY_STATUS_CHANGED ? p2 : 0, s});
        return 0;
    }
    std::vector<Seen> Take() {
        std::lock_guard<std::mutex> lock(mtx);
        std::vector<Seen> out;
        out.swap(seen);
        return out;
    }
};

struct SelectInNext {
    static long s_id;
    static void OnCreate(long, void* user) {
        if (s_id == 0) return;
        _tag_Ombrix_EffectParam p = {};
        p.lEffectID = s_id;
        s_id = 0;
        EXPECT_EQ(OmbrixEng_SelectEffect(user, &p), 0) << "stored while the effect is created";
    }
};
long SelectInNext::s_id = 0;

long RunCall(Probe& probe, const Step& s) {
    void* h = probe.h;
    switch (s.call) {
    case kCreated:
        return OmbrixEng_OnSurfaceCreated(h);
    case kChanged:
        return OmbrixEng_OnSurfaceChanged(h, s.a, s.b);
    case kDraw:
        return OmbrixEng_OnSurfaceDrawFrame(h);
    case kSelect: {
        _tag_Ombrix_EffectParam p = {};
        p.lEffectID = s.a;
        return OmbrixEng_SelectEffect(h, &p);
    }
    case kSelectInNext:
        SelectInNext::s_id = s.a;
        return 0;
    case kCapture:
        return OmbrixEng_CaptureToBuffer(h, nullptr, 0);
    case kBigCapture: {
        static uint8_t bgra[4 * 4 * 4] = {};
        _tag_Ombrix_ImgData f = MemoryFrame(XBMP_FMT_BGRA32, 4, 4, bgra, (long)sizeof(bgra));
        return OmbrixEng_CaptureToBigBmp(h, &f, {4, 4});
    }
    case kRecord:
        return OmbrixEng_OnVideoRecord(h);
    case kPush: {
        _tag_Ombrix_ImgData f = TextureFrame(1, 4, 4);
        return OmbrixEng_PushCameraImgData(h, &f);
    }
    case kLose:
        return glrig::LoseContext() ? 0 : 1;
    case kDestroying:
        static_cast<COmbrixEng*>(h)->DebugSetStatus(OMBRENG_STATUS_DESTROYING);
        return 0;
    case kDeinit:
        return static_cast<COmbrixEng*>(h)->Deinit();
    }
    return -1;
}

TEST_F(StatusTranscript, EveryTransitionNotifiesWhatGetStatusReports) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        rec::Ctl().Reset();
        SelectInNext::s_id = 0;
        Probe probe;
        _tag_OmbrixEng_InitParam ip = {};
        ip.fnNotifyCallbk = &Probe::Callback;
        ip.pUserData = &probe;
        ASSERT_EQ(OmbrixEng_Create(&ip, &probe.h), 0);
        rec::Install(static_cast<COmbrixEng*>(probe.h)->GetEffectMgr());
        _tag_Ombrix_OutputFbo out = {};
        out.lWidth = W;
        out.lHeight = H;
        out.rcOutput = {0, 0, W, H};
        out.lOpacity = 100;
        ASSERT_EQ(OmbrixEng_PushOutputFbo(probe.h, &out), 0);
        rec::Ctl().onCreate = &SelectInNext::OnCreate;
        rec::Ctl().onCreateUser = probe.h;
        int index = 0;
        for (const Step& s : row.steps) {
            SCOPED_TRACE("step " + std::to_string(index++));
            const long answer = RunCall(probe, s);
            if (s.answer >= 0) {
                EXPECT_EQ(answer, s.answer);
            }
            std::vector<long> notes;
            for (const Seen& n : probe.Take()) {
                if (n.code == OMBRENG_NOTIFY_STATUS_CHANGED) {
                    notes.push_back(n.p2);
                    EXPECT_EQ(n.statusThen, (unsigned long)n.p2) << "notified " << n.p2 << ", GetStatus said otherwise";
                } else {
                    notes.push_back(-100 - n.code);
                    EXPECT_EQ(n.statusThen, OMBRENG_STATUS_CAPTURING) << "a capture is delivered while capturing";
                }
            }
            EXPECT_EQ(notes, s.notes);
            unsigned long status = 99;
            ASSERT_EQ(OmbrixEng_GetStatus(probe.h, &status), 0);
            EXPECT_EQ(status, s.status);
        }
        rec::Ctl().onCreate = nullptr;
        EXPECT_EQ(OmbrixEng_Destroy(probe.h), 0);
        glrig::TakeGLError();
    }
}

}  // namespace
