// Releasing an engine on a GL context that lives on: destroyed on the thread where its context
// is current, an engine deletes every GL object it and its effect made, so create/destroy
// cycles on one context keep the live GL names and the process memory flat. Destroyed where its
// context is not current, it makes no GL call: its objects stay, for the context's destruction.
#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/engine_support.h"
#include "filters/filter_list.h"

namespace {

using namespace enginetest;

constexpr int W = 320;
constexpr int H = 240;

class Release : public glrig::GLTest {};

// Live GL names of every kind, probed over a range well above what the suite makes.
struct NameCount {
    long textures = 0, framebuffers = 0, renderbuffers = 0, buffers = 0, programs = 0, shaders = 0;
    long Total() const { return textures + framebuffers + renderbuffers + buffers + programs + shaders; }
    std::string Text() const {
        return "textures " + std::to_string(textures) + ", framebuffers " + std::to_string(framebuffers) +
               ", renderbuffers " + std::to_string(renderbuffers) + ", buffers " + std::to_string(buffers) +
               ", programs " + std::to_string(programs) + ", shaders " + std::to_string(shaders);
    }
};

NameCount CountNames() {
    NameCount n;
    for (GLuint i = 1; i <= 4096; ++i) {
        n.textures += glIsTexture(i) ? 1 : 0;
        n.framebuffers += glIsFramebuffer(i) ? 1 : 0;
        n.renderbuffers += glIsRenderbuffer(i) ? 1 : 0;
        n.buffers += glIsBuffer(i) ? 1 : 0;
        n.programs += glIsProgram(i) ? 1 : 0;
        n.shaders += glIsShader(i) ? 1 : 0;
    }
    return n;
}

long RssKiB() {
    FILE* f = fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = 0, resident = 0;
    const int got = fscanf(f, "%ld %ld", &pages, &resident);
    fclose(f);
    return got == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// One engine's life as an app lives it: surface calls, one filter, one NV21 frame, two draws,
// one record.
void* RunEngine(const glrig::Fbo& out, long effectId, const std::vector<uint8_t>& nv21) {
    void* h = nullptr;
    _tag_OmbrixEng_InitParam ip = {};
    EXPECT_EQ(OmbrixEng_Create(&ip, &h), 0);
    _tag_Ombrix_OutputFbo o = {};
    o.lFboId = out.fbo;
    o.lWidth = out.width;
    o.lHeight = out.height;
    o.rcOutput = {0, 0, out.width, out.height};
    o.dwFilterID = (long)vyrfilters::kId_GaussianBlur2;  // the composite's blur part
    o.lOpacity = 100;
    EXPECT_EQ(OmbrixEng_PushOutputFbo(h, &o), 0);
    EXPECT_EQ(OmbrixEng_OnSurfaceCreated(h), 0);
    EXPECT_EQ(OmbrixEng_OnSurfaceChanged(h, W, H), 0);
    _tag_Ombrix_EffectParam p = {};
    p.lEffectID = effectId;
    EXPECT_EQ(OmbrixEng_SelectEffect(h, &p), 0);
    EXPECT_EQ(OmbrixEng_OnSurfaceDrawFrame(h), 0);
    _tag_Ombrix_ImgData f =
        MemoryFrame(XBMP_FMT_NV21, W, H, const_cast<uint8_t*>(nv21.data()), (long)nv21.size());
    EXPECT_EQ(OmbrixEng_PushCameraImgData(h, &f), 0);
    EXPECT_EQ(OmbrixEng_OnSurfaceDrawFrame(h), 0);
    EXPECT_EQ(OmbrixEng_OnSurfaceDrawFrame(h), 0);
    // A record at half the size (through the engine's record framebuffer), then the preview again.
    o.rcOutput = {0, 0, out.width / 2, out.height / 2};
    EXPECT_EQ(OmbrixEng_PushOutputFbo(h, &o), 0);
    EXPECT_EQ(OmbrixEng_OnVideoRecord(h), 0);
    o.rcOutput = {0, 0, out.width, out.height};
    EXPECT_EQ(OmbrixEng_PushOutputFbo(h, &o), 0);
    return h;
}

// The pass-through, a table filter, a multi-pass filter, the composite and an own-GL filter.
const long kEffects[] = {0, (long)vyrfilters::kId_LomoMagicSoft, (long)vyrfilters::kId_GaussianBlur2,
                         (long)vyrfilters::kId_9Filters, (long)vyrfilters::kId_Lomomagic};

TEST_F(Release, CyclesOnOneLiveContextKeepGlNamesFlat) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    const std::vector<uint8_t> nv21 = MakeNV21(W, H);
    const NameCount before = CountNames();
    for (int round = 0; round < 2; ++round) {
        for (long id : kEffects) {
            SCOPED_TRACE("effect 0x" + std::to_string(id) + ", round " + std::to_string(round));
            void* h = RunEngine(out, id, nv21);
            EXPECT_GT(CountNames().Total(), before.Total()) << "the engine made its objects";
            EXPECT_EQ(OmbrixEng_Destroy(h), 0);
            const NameCount after = CountNames();
            EXPECT_EQ(after.Total(), before.Total()) << "left: " << after.Text() << "; before: " << before.Text();
        }
    }
    EXPECT_TRUE(glIsFramebuffer(out.fbo)) << "the app's framebuffer stays";
    EXPECT_NO_GL_ERROR();
    glrig::FreeFbo(out);
}

// Memory: with every GL object deleted, many cycles at 320 x 240 cost no memory (an engine that
// only forgot its objects left about 3.8 MB per cycle). Under a sanitizer the allocator keeps
// freed memory in quarantine, so only plain builds measure it (LSan checks the heap there).
TEST_F(Release, CyclesOnOneLiveContextKeepMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "resident memory is not meaningful under a sanitizer's allocator";
#endif
    glrig::Fbo out = glrig::MakeFbo(W, H);
    const std::vector<uint8_t> nv21 = MakeNV21(W, H);
    // Warm-up: caches and arenas settle.
    for (int i = 0; i < 10; ++i) OmbrixEng_Destroy(RunEngine(out, kEffects[i % 5], nv21));
    const long rssBefore = RssKiB();
    const int kCycles = 40;
    for (int i = 0; i < kCycles; ++i) OmbrixEng_Destroy(RunEngine(out, kEffects[i % 5], nv21));
    const long grownKiB = RssKiB() - rssBefore;
    // Forgotten objects would grow it by about 40 x 3.8 MB; allow allocator noise well below.
    EXPECT_LT(grownKiB, 24 * 1024) << "resident memory grew by " << grownKiB << " KiB over " << kCycles
                                   << " cycles";
    glrig::FreeFbo(out);
}

// Destroyed where the engine's context is not current, the engine makes no GL call: every name
// it made is still live in its context afterwards (the context's destruction frees them).
TEST_F(Release, DestroyWithoutItsContextCurrentDeletesNothing) {
    struct Case {
        const char* name;
        bool otherThread;  // destroyed on a thread that never had a context; else here, released
    };
    const Case cases[] = {{"other_thread_without_context", true}, {"this_thread_context_released", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glrig::Fbo out = glrig::MakeFbo(W, H);
        const std::vector<uint8_t> nv21 = MakeNV21(W, H);
        const NameCount before = CountNames();
        void* h = RunEngine(out, (long)vyrfilters::kId_GaussianBlur2, nv21);
        const NameCount live = CountNames();
        ASSERT_GT(live.Total(), before.Total());
        if (c.otherThread) {
            std::thread t([h] { EXPECT_EQ(OmbrixEng_Destroy(h), 0); });
            t.join();
        } else {
            ASSERT_TRUE(glrig::ReleaseCurrent());
            EXPECT_EQ(OmbrixEng_Destroy(h), 0);
            ASSERT_TRUE(glrig::MakeCurrent());
        }
        const NameCount after = CountNames();
        EXPECT_EQ(after.Total(), live.Total()) << "deleted some: " << after.Text() << "; live: " << live.Text();
        EXPECT_NO_GL_ERROR();
        glrig::FreeFbo(out);
        // The context's destruction frees what was left: a fresh context for what follows.
        ASSERT_TRUE(glrig::LoseContext());
    }
}

}  // namespace
