// The engine under concurrent use (run under ThreadSanitizer in CI): request threads against
// the GL thread, a camera thread against the renderer's upload, a face-rectangle thread against
// effect replacement.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/engine_support.h"

namespace {

using namespace enginetest;

constexpr int W = 16;
constexpr int H = 16;

class EngineThreads : public glrig::GLTest {};

// Identifiers outside the filter list: every one runs the pass-through effect, 0x1001 with its
// full-size capture path.
const long kIds[] = {0, 0x1001, 0x12345, 0x54321};

// Two threads fire a seeded mix of selections, captures and status queries while this thread plays
// the GL thread. Only requests answered 0 are recorded, and once the threads have joined those
// records are compared with the notifications and the stored selection.
TEST_F(EngineThreads, RequestsAgainstDrawAndVideoRecordLoseNothing) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e;
    e.PushOutput(out);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    GLuint tex = PushPatternTexture(e, W, H);
    ASSERT_NE(tex, 0u);

    std::atomic<bool> stop(false);
    std::atomic<long> acceptedCaptures(0);
    std::mutex selMtx;
    // One list per requester, because a push happens after SelectEffect has returned: a shared
    // list could hold two selections in another order than the engine took them. The lists are
    // read without the lock only after both joins.
    std::vector<long> accepted[2];
    std::vector<uint8_t> nv21 = MakeNV21(W, H);

    auto requester = [&](int index) {
        // Seeds 1234 and 1235 make each thread's choices repeatable; how the threads interleave
        // still differs from run to run.
        std::mt19937 rng(1234 + index);
        while (!stop.load()) {
            int what = (int)(rng() % 4);
            if (what == 0) {
                _tag_Ombrix_EffectParam p = {};
                p.lEffectID = kIds[rng() % 4];
                if (OmbrixEng_SelectEffect(e.h, &p) == 0) {
                    std::lock_guard<std::mutex> lock(selMtx);
                    accepted[index].push_back(p.lEffectID);
                }
            } else if (what == 1) {
                // A capture that is refused is not counted, so it must not be delivered either.
                if (OmbrixEng_CaptureToBuffer(e.h, nullptr, 0) == 0) acceptedCaptures.fetch_add(1);
            } else if (what == 2) {
                std::vector<uint8_t> copy = nv21;  // released right after the call
                _tag_Ombrix_ImgData pic = MemoryFrame(XBMP_FMT_NV21, W, H, copy.data(), (long)copy.size());
                if (OmbrixEng_CaptureToBigBmp(e.h, &pic, {W, H}) == 0) acceptedCaptures.fetch_add(1);
            } else {
                unsigned long s;
                OmbrixEng_GetStatus(e.h, &s);
                std::this_thread::yield();
            }
        }
    };
    std::thread t0(requester, 0), t1(requester, 1);
    // OnVideoRecord falls on steps 0, 3, 6 and so on, 667 of the 2000. The requesters have no
    // count of their own and run until stop is set.
    for (int step = 0; step < 2000; ++step) {
        OmbrixEng_OnSurfaceDrawFrame(e.h);
        if (step % 3 == 0) OmbrixEng_OnVideoRecord(e.h);
    }
    stop = true;
    t0.join();
    t1.join();
    // Let the GL thread carry out whatever was accepted last.
    for (int i = 0; i < 4 && e.Status() != OMBRENG_STATUS_RUNNING; ++i) OmbrixEng_OnSurfaceDrawFrame(e.h);
    ASSERT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);

    EXPECT_GT(acceptedCaptures.load(), 0);
    // A lost capture would make the notifications fewer than the accepted requests, a repeated one
    // would make them more.
    EXPECT_EQ((long)e.rec.Count(OMBRENG_NOTIFY_CAPTURE_DONE), acceptedCaptures.load())
        << "every capture answered 0 is delivered exactly once";
    EXPECT_EQ((long)e.rec.Count(OMBRENG_NOTIFY_STATUS_CHANGED, OMBRENG_STATUS_CAPTURING), acceptedCaptures.load());

    const long stored = e.eng()->GetSelectedEffectID();
    EXPECT_EQ(e.eng()->GetLiveEffectID(), stored) << "the live effect is the stored selection";
    // The order between the two threads is unknown, so either thread's last accepted identifier
    // may win. If thread 0 ended with 0x1001 and thread 1 with 0x12345, both pass, while 0x54321
    // would mean that a later selection was lost.
    bool isLastOfOne = (!accepted[0].empty() && accepted[0].back() == stored) ||
                       (!accepted[1].empty() && accepted[1].back() == stored);
    // If neither thread had a selection accepted, the engine must still hold identifier 0.
    EXPECT_TRUE(isLastOfOne || (accepted[0].empty() && accepted[1].empty() && stored == 0))
        << "the stored selection is the last one accepted";
    glrig::FreeTexture(tex);
    glrig::FreeFbo(out);
}

// The camera thread swaps two single-coloured pictures while this thread draws and reads back. A
// draw that mixed rows of both would show two colours.
TEST_F(EngineThreads, CameraThreadNeverProducesATornPicture) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e;
    e.PushOutput(out);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    // Two uniform BGRA pictures; the frame is bigger than the output so a copy takes a while.
    const int FW = 256, FH = 256;
    std::vector<uint8_t> a(FW * FH * 4), b(FW * FH * 4);
    for (int i = 0; i < FW * FH; ++i) {
        uint8_t* pa = &a[i * 4];
        uint8_t* pb = &b[i * 4];
        pa[0] = 200; pa[1] = 40; pa[2] = 10; pa[3] = 255;   // B, G, R, A
        pb[0] = 10; pb[1] = 220; pb[2] = 90; pb[3] = 255;
    }
    _tag_Ombrix_ImgData fa = MemoryFrame(XBMP_FMT_BGRA32, FW, FH, a.data(), (long)a.size());
    _tag_Ombrix_ImgData fb = MemoryFrame(XBMP_FMT_BGRA32, FW, FH, b.data(), (long)b.size());
    // One picture is in place before the thread starts, so that the first draw already has a known
    // colour to show.
    ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &fa), 0);

    std::atomic<bool> stop(false);
    std::thread camera([&] {
        // Starting with false pushes fb first, so every push differs from the one before it, the
        // initial fa included.
        bool flip = false;
        while (!stop.load()) {
            EXPECT_EQ(OmbrixEng_PushCameraImgData(e.h, flip ? &fa : &fb), 0);
            flip = !flip;
        }
    });
    int seen[2] = {0, 0};
    for (int i = 0; i < 300; ++i) {
        OmbrixEng_OnSurfaceDrawFrame(e.h);
        glrig::Image img = glrig::ReadFbo(out);
        const uint8_t* first = img.at(0, 0);
        // Every pixel is compared with the one at (0, 0), and both loops stop at the first
        // mismatch.
        bool uniform = true;
        for (int y = 0; y < H && uniform; ++y)
            for (int x = 0; x < W && uniform; ++x) uniform = memcmp(img.at(x, y), first, 4) == 0;
        ASSERT_TRUE(uniform) << "torn picture at draw " << i;
        // The pictures were written as B, G, R, A but are read back as R, G, B, A: bytes 200, 40,
        // 10 come back as 10, 40, 200. One step of rounding is allowed for each channel.
        bool isA = abs(first[0] - 10) <= 1 && abs(first[1] - 40) <= 1 && abs(first[2] - 200) <= 1;
        bool isB = abs(first[0] - 90) <= 1 && abs(first[1] - 220) <= 1 && abs(first[2] - 10) <= 1;
        ASSERT_TRUE(isA || isB) << "neither picture: " << (int)first[0] << "," << (int)first[1] << "," << (int)first[2];
        ++seen[isA ? 0 : 1];
    }
    stop = true;
    camera.join();
    // Only the sum is checked, since scheduling decides how often each picture is seen.
    EXPECT_GT(seen[0] + seen[1], 0);
    glrig::FreeFbo(out);
}

TEST_F(EngineThreads, FaceRectanglesWhileEffectsSwitch) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e;
    e.PushOutput(out);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    GLuint tex = PushPatternTexture(e, W, H);
    ASSERT_NE(tex, 0u);

    std::atomic<bool> stop(false);
    std::atomic<long> calls(0);
    std::thread faces([&] {
        __tag_XRect rc = {10, 20, 110, 140};
        while (!stop.load()) {
            XRESULT r = OmbrixEng_PushFaceRect(e.h, &rc, {640, 480}, 90);
            EXPECT_TRUE(r == 0 || r == 2) << r;  // 2 only in the moment no effect lives
            calls.fetch_add(1);
        }
    });
    for (int i = 0; i < 500; ++i) {
        _tag_Ombrix_EffectParam p = {};
        // The identifiers run 0x12345, 0x54321, 0, 0x54321 and repeat. Neighbours always differ,
        // so no round selects the identifier of the round before.
        p.lEffectID = kIds[i % 4 == 0 ? 2 : (i % 2 ? 3 : 0)];
        OmbrixEng_SelectEffect(e.h, &p);
        OmbrixEng_OnSurfaceDrawFrame(e.h);  // replaces the effect
        OmbrixEng_OnSurfaceDrawFrame(e.h);  // draws with it
    }
    stop = true;
    // The thread uses e.h, so it has to end before the engine goes out of scope.
    faces.join();
    EXPECT_GT(calls.load(), 0);
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
    glrig::FreeTexture(tex);
    glrig::FreeFbo(out);
}

}  // namespace
