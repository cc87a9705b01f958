// A renderer whose GL resources cannot be made is not asked to make them again on every frame:
// only when something could change the outcome (another resource folder, a re-created context,
// a second gone by), and the failure is traced once, not per frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/xrender.h"
#include "engine/xrenderresource.h"
#include "support/tracecapture.h"

namespace {

// Fails its creation (tracing the failure, as the real renderers do) until told otherwise.
class FailingRender : public CXRender {
public:
    XRESULT CreateGlResource(_tag_XIRender_Param*) override {
        ++attempts;
        if (failWith != XERR_NONE) {
            XOS_Trace("OMBRIX_ENG", "==>FailingRender::CreateGlResource(): [ERROR] fail to load png table");
            return failWith;
        }
        m_bReady = 1;
        return XERR_NONE;
    }
    XRESULT RenderCameraDataToBgFbo(_tag_XIRender_Param*) override { return XERR_NONE; }
    long attempts = 0;
    XRESULT failWith = XERR_UNSUPPORTED;
};

long LockNothing(void*, _tag_Ombrix_ImgData*) { return 0; }

struct Param {
    CXRenderResource resource;  // never given GL objects: frames after a success stop at the size check
    _tag_Ombrix_OutputFbo out{};
    _tag_XIRender_Param p{};
    explicit Param(const char* szResPath) {
        out.rcOutput = __tag_XRect{0, 0, 8, 8};
        p.pRenderResource = &resource;
        p.pOutputFbo = &out;
        p.szResPath = szResPath;
        p.fnLockCameraImgData = LockNothing;
        p.fnUnlockCameraImgData = LockNothing;
    }
};

size_t CountLines(TraceCapture& tc, const std::string& text) {
    const std::string all = tc.All();
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(RenderCreationRetry, AFailedCreationWaitsForSomethingToChange) {
    TraceCapture tc;
    FailingRender r;
    Param a("/res/a");
    // The effect's own creation (a new selection): tried, failed, traced.
    EXPECT_EQ(XERR_UNSUPPORTED, r.CreateGlResourceNow(&a.p));
    EXPECT_EQ(1, r.attempts);
    // Frames right after: the failure is answered without another attempt or trace.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(XERR_UNSUPPORTED, r.BeginRender(&a.p));
    EXPECT_EQ(1, r.attempts);
    EXPECT_EQ(1u, CountLines(tc, "fail to load png table")) << tc.All();

    // Another resource folder: tried at once.
    Param b("/res/b");
    EXPECT_EQ(XERR_UNSUPPORTED, r.BeginRender(&b.p));
    EXPECT_EQ(2, r.attempts);
    EXPECT_EQ(XERR_UNSUPPORTED, r.BeginRender(&b.p));
    EXPECT_EQ(2, r.attempts);

    // A re-created context: tried at once.
    r.ResetGlResource();
    EXPECT_EQ(XERR_UNSUPPORTED, r.BeginRender(&b.p));
    EXPECT_EQ(3, r.attempts);

    // Nothing changed, but a second gone by: tried again, quietly (it fails the same way).
    usleep((XRENDER_CREATE_RETRY_MS + 50) * 1000);
    EXPECT_EQ(XERR_UNSUPPORTED, r.BeginRender(&b.p));
    EXPECT_EQ(4, r.attempts);
    EXPECT_EQ(XERR_UNSUPPORTED, r.BeginRender(&b.p));
    EXPECT_EQ(4, r.attempts);

    // The files appear: the next allowed attempt succeeds, and no frame creates again.
    r.failWith = XERR_NONE;
    usleep((XRENDER_CREATE_RETRY_MS + 50) * 1000);
    EXPECT_NE(XERR_UNSUPPORTED, r.BeginRender(&b.p));
    EXPECT_EQ(5, r.attempts);
    EXPECT_NE(XERR_UNSUPPORTED, r.BeginRender(&b.p));
    EXPECT_EQ(5, r.attempts);
    // Every failure after the first went untraced but the folder change's and the new context's.
    EXPECT_EQ(3u, CountLines(tc, "fail to load png table")) << tc.All();
}

// A different failure on a retry is news and is traced.
TEST(RenderCreationRetry, ANewFailureIsTraced) {
    TraceCapture tc;
    FailingRender r;
    Param a("/res/a");
    EXPECT_EQ(XERR_UNSUPPORTED, r.CreateGlResourceNow(&a.p));
    r.failWith = XERR_NO_MEMORY;
    Param b("/res/b");
    EXPECT_EQ(XERR_NO_MEMORY, r.BeginRender(&b.p));
    EXPECT_TRUE(tc.Contains("==>CXRender::EnsureGlResource(): [ERROR] fail to create GL resource, res=0x4")) << tc.All();
}
