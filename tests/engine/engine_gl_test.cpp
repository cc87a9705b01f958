// The engine on the GL rig, driven only through the flat interface: notifications, frames to
// pixels in the app's framebuffer, captures, video record and a lost context.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "engine/cpu_convert.h"
#include "engine/engine_support.h"
#include "engine/recording_effect.h"

namespace {

using namespace enginetest;

// Drives the engine through its C-style calls on a real GL context and checks two outputs: the
// notifications it sends and the pixels in the app's framebuffer. A test pushes an output
// description, announces the surface, pushes a frame and calls the draw step; selections made
// while running and captures are only requested by their calls and carried out by a later draw
// step. Notifications collect in the engine wrapper's recorder, and taking them empties it, so
// where a test takes them decides which steps an expected list covers. Expected pictures are built
// on the CPU or read back from the framebuffer.
constexpr int W = 32;
// The output is square, so turning it gives the same size. The size-rule test therefore uses its
// own numbers where a turned size matters.
constexpr int H = 32;

class EngineGL : public glrig::GLTest {};

// Folds the notes into one list so that a single comparison checks both kind and order. A status
// note gives its value, any other note gives -100 minus its code. The capture event has code 2 and
// becomes -102, so {4, -102, 2} reads as capturing, capture event, running.
std::vector<long> StatusNotes(const std::vector<Note>& notes) {
    std::vector<long> v;
    for (const Note& n : notes) v.push_back(n.code == OMBRENG_NOTIFY_STATUS_CHANGED ? n.p2 : -100 - (long)n.code);
    return v;
}

glrig::Image Uniform(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    glrig::Image i(w, h);
    i.Fill(r, g, b, a);
    return i;
}

// Leaves framebuffer 0 bound, not the one bound before, so a caller that needs another binding
// must set it again afterwards.
void ClearFbo(const glrig::Fbo& f, float r, float g, float b, float a) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The copy length comes from the pattern, so the image must hold at least that many bytes: both
// have to be four bytes per pixel with no row padding.
glrig::Image PatternImage(int w, int h) {
    glrig::Image img(w, h);
    std::vector<uint8_t> p = MakePattern(w, h);
    memcpy(img.rgba.data(), p.data(), p.size());
    return img;
}

// The reference conversion runs on the CPU, apart from the engine's shader, so an error in the
// shader cannot cancel itself out in the comparison.
glrig::Image NV21Expected(const std::vector<uint8_t>& nv21, int w, int h) {
    glrig::Image img(w, h);
    vyrref::ConvertNV21(nv21.data(), w, h, img.rgba.data());  // frame row 0 = bottom row
    return img;
}

TEST_F(EngineGL, SurfaceCreatedThenCaptureNotifiesInOrderAndDrawsNothing) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e;
    e.PushOutput(out);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    EXPECT_EQ(StatusNotes(e.rec.Take()), (std::vector<long>{1, 2}));
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);

    // The texture must stay alive until the draw below, so the test keeps the name and frees it
    // only at the end.
    GLuint tex = PushPatternTexture(e, W, H);
    ASSERT_NE(tex, 0u);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    EXPECT_TRUE(e.rec.Take().empty()) << "a running step notifies nothing";

    // A sentinel in the output: the capture step must read it back and draw nothing over it.
    ClearFbo(out, 0.0f, 1.0f, 0.0f, 1.0f);
    // The call only sets the capturing status. The read-back and the capture event come with the
    // next draw step.
    ASSERT_EQ(OmbrixEng_CaptureToBuffer(e.h, nullptr, 0), 0);
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_CAPTURING);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    std::vector<Note> notes = e.rec.Take();
    // The size is asserted, not merely expected, because notes[1] is indexed right below.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2}));
    EXPECT_EQ(notes[1].p1, 0UL) << "capture result";
    EXPECT_EQ(notes[1].p2, 1) << "a bitmap came";
    glrig::Image sentinel = Uniform(W, H, 0, 255, 0, 255);
    EXPECT_IMAGES_NEAR("capture_step_draws_nothing", glrig::ReadFbo(out), sentinel, 0);
    EXPECT_IMAGES_NEAR("capture_bytes", notes[1].bmp, glrig::ReadFbo(out), 0);
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);

    glrig::FreeTexture(tex);
    glrig::FreeFbo(out);
}

// A capture before the first rendered frame: the renderer has drawn nothing and has no render
// size yet, so the read-back takes the output rectangle of the description pushed last and
// hands out what the output framebuffer holds. Without any output size the capture is still
// completed, with a failure result and no bitmap.
TEST_F(EngineGL, CaptureBeforeTheFirstFrameIsAlwaysCompleted) {
    struct Case {
        const char* name;
        bool outputBeforeSurface;  // else pushed after the surface calls, before the capture
        bool output;               // else no output description at all
        bool sized;                // OnSurfaceChanged(W, H) after OnSurfaceCreated
    };
    // The last row gives the surface a size but no output, so its failure result shows that a
    // surface size does not stand in for the output rectangle.
    const Case cases[] = {
        {"output pushed before the surface", true, true, false},
        {"output pushed after the surface, sized", false, true, true},
        {"output pushed after the surface", false, true, false},
        {"no output description", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glrig::Fbo out = glrig::MakeFbo(W, H);
        // As bytes this colour is 0.25 * 255 = 63.75, about 64, then 127.5, about 128, then 255
        // and 255. The comparison below allows 1 for the rounding.
        ClearFbo(out, 0.25f, 0.5f, 1.0f, 1.0f);
        Engine e;
        if (c.output && c.outputBeforeSurface) e.PushOutput(out);
        ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
        if (c.sized) {
            ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e.h, W, H), 0);
        }
        if (c.output && !c.outputBeforeSurface) e.PushOutput(out);
        // Drops the notes of the surface calls, which differ between the rows, so that the list
        // below starts at the capture in every row.
        e.rec.Take();

        ASSERT_EQ(OmbrixEng_CaptureToBuffer(e.h, nullptr, 0), 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        std::vector<Note> notes = e.rec.Take();
        ASSERT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2})) << "one capture event, always";
        if (c.output) {
            EXPECT_EQ(notes[1].p1, 0UL) << "capture result";
            ASSERT_EQ(notes[1].p2, 1) << "a bitmap came";
            EXPECT_IMAGES_NEAR(std::string("first_capture_") + (c.outputBeforeSurface ? "early" : "late"),
                               notes[1].bmp, Uniform(W, H, 64, 128, 255, 255), 1);
        } else {
            EXPECT_NE(notes[1].p1, 0UL) << "no size: a failure result";
            EXPECT_EQ(notes[1].p2, 0) << "and no bitmap";
        }
        EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);

        // The engine goes on as usual: frames are drawn and captured at the render size.
        if (!c.output) e.PushOutput(out);
        GLuint tex = PushPatternTexture(e, W, H);
        ASSERT_NE(tex, 0u);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        ASSERT_EQ(OmbrixEng_CaptureToBuffer(e.h, nullptr, 0), 0);
        // This draw serves the capture and the one before it drew the frame. With only one draw
        // after the push, the capture would still find the clear colour instead of the pattern.
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        notes = e.rec.Take();
        ASSERT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2}));
        ASSERT_EQ(notes[1].p2, 1);
        EXPECT_IMAGES_NEAR("capture_after_first_frame", notes[1].bmp, PatternImage(W, H), 1);
        EXPECT_NO_GL_ERROR();
        glrig::FreeTexture(tex);
        glrig::FreeFbo(out);
    }
}

// While preparing, a size with both sides set creates the effect, and a size with a zero side does
// not. Once running, the first size is only remembered; after that the effect is made again only
// if the new size is neither the remembered one nor that one turned. From 1920 x 1080, a change to
// 1080 x 1920 would do nothing, while 720 x 1280 creates the effect again and notifies 2.
TEST_F(EngineGL, SurfaceSizeChangeRules) {
    enum Call { kCreated, kChanged };
    struct Step {
        Call call;
        // Used by kChanged steps only; a kCreated step ignores them.
        long w, h;
        std::vector<long> notes;  // status values notified
        // Written as plain numbers: 1 while preparing, 2 while running.
        unsigned long status;
        const char* why;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"preparing, size 0: only recorded",
         {{kChanged, 0, 0, {}, 1, "no size yet"}, {kChanged, 0, 64, {}, 1, "one side 0"}}},
        {"preparing, a size: effect created",
         {{kChanged, 48, 64, {2}, 2, "creates the selection"}, {kChanged, 64, 48, {}, 2, "swapped"}}},
        {"created, then sizes",
         {{kCreated, 0, 0, {1, 2}, 2, "surface created"},
          {kChanged, 1080, 1920, {}, 2, "a first size while running is only recorded"},
          {kChanged, 1080, 1920, {}, 2, "same"},
          {kChanged, 1920, 1080, {}, 2, "swapped"},
          {kChanged, 720, 1280, {2}, 2, "different: effect re-created"},
          {kChanged, 0, 0, {2}, 2, "0 x 0 is neither the size nor the size turned"}}},
    };
    glrig::Fbo out = glrig::MakeFbo(W, H);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, because the rules depend on the size remembered from earlier
        // steps.
        Engine e;
        e.PushOutput(out);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.why);
            if (s.call == kCreated) {
                ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
            } else {
                ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e.h, s.w, s.h), 0);
            }
            // Taking the notes after every step keeps each list to that step alone, so an empty
            // list means this very call notified nothing.
            EXPECT_EQ(StatusNotes(e.rec.Take()), s.notes);
            EXPECT_EQ(e.Status(), s.status);
        }
        EXPECT_NO_GL_ERROR();
    }
    glrig::FreeFbo(out);
}

TEST_F(EngineGL, SurfaceCallsKeepAPendingCapture) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e;
    e.PushOutput(out);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e.h, W, H), 0);
    e.rec.Take();
    ASSERT_EQ(OmbrixEng_CaptureToBuffer(e.h, nullptr, 0), 0);
    // 16 x 32 is neither 32 x 32 nor that size turned, so the size rule makes the effect again
    // while the capture is waiting.
    ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e.h, W / 2, H), 0);  // re-creates the effect
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_CAPTURING);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_CAPTURING);
    EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 5) << "the new effect has drawn no frame: nothing to record";
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_CAPTURING);
    // Empties the recorder between the request and the draw. The 4 expected below is therefore
    // sent by the draw step, not by the capture call.
    e.rec.Take();
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    EXPECT_EQ(StatusNotes(e.rec.Take()), (std::vector<long>{4, -102, 2})) << "the capture still came";
    glrig::FreeFbo(out);
}

// A selection stored while the surface call creates the previous one is not lost: the engine
// leaves the selecting status set and the next draw creates the newer effect.
TEST_F(EngineGL, SelectionStoredDuringCreationIsAppliedNext) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e;
    e.PushOutput(out);
    // The control block is shared state outside the engine, so it is reset before use to keep
    // counts and hooks of earlier tests out of this one.
    rec::Ctl().Reset();
    // Must come before the surface call, since the effect created there has to be a recording one
    // for the hook to run.
    rec::Install(e.eng()->GetEffectMgr());
    // The hook is a plain function pointer and cannot capture the engine, so the handle travels
    // through the user pointer. It runs inside the creation of the first effect and calls back
    // into the same engine.
    struct Hook {
        static void OnCreate(long id, void* user) {
            // Reacts to the first effect only. Without this check the creation of 0x54321 would
            // store yet another selection, and the engine would not settle in the running status.
            if (id != 0x12345) return;
            _tag_Ombrix_EffectParam p = {};
            p.lEffectID = 0x54321;
            EXPECT_EQ(OmbrixEng_SelectEffect(user, &p), 0) << "accepted while preparing";
        }
    };
    _tag_Ombrix_EffectParam p = {};
    p.lEffectID = 0x12345;
    ASSERT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
    rec::Ctl().onCreate = &Hook::OnCreate;
    rec::Ctl().onCreateUser = e.h;
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    // The first effect is live although a newer one is already stored: the creation under way is
    // finished, not dropped.
    EXPECT_EQ(e.eng()->GetLiveEffectID(), 0x12345);
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_EFFECTSELECTING);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    EXPECT_EQ(e.eng()->GetLiveEffectID(), 0x54321);
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
    // One live effect after two creations: the first was released when the second took its place.
    EXPECT_EQ(rec::Ctl().live.load(), 1);
    // The control block outlives this test while the engine does not, so the hook is removed
    // before its stored handle goes stale.
    rec::Ctl().onCreate = nullptr;
    glrig::FreeFbo(out);
}

TEST_F(EngineGL, FramesReachTheAppFramebufferAndCapturesMatchIt) {
    struct Case {
        const char* name;
        bool texture;  // else NV21 memory frame
        bool oes;
        int tol;
        const char* why;
    };
    const Case cases[] = {
        {"texture_frame", true, false, 1, "same size, nearest texels: exact but for rounding"},
        {"external_texture_frame", true, true, 1, "as a camera hands it"},
        {"nv21_frame", false, false, 2, "shader conversion vs double precision; chroma compared inside blocks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A device without external textures skips this row without failing; the other rows still
        // run.
        if (c.oes && !glrig::HasExtension("GL_OES_EGL_image_external")) continue;
        glrig::Fbo out = glrig::MakeFbo(W, H);
        Engine e;
        e.PushOutput(out);
        ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e.h, W, H), 0);

        std::vector<uint8_t> pattern = MakePattern(W, H);
        std::vector<uint8_t> nv21 = MakeNV21(W, H);
        GLuint tex = 0;
        // At most one of tex and ext is filled in a row. The other keeps its empty start value and
        // still goes through its free call at the end.
        glrig::ExternalTexture ext;
        _tag_Ombrix_ImgData f;
        glrig::Image expected;
        if (c.texture) {
            if (c.oes) {
                ext = glrig::MakeExternalTexture(W, H, pattern.data());
                ASSERT_NE(ext.tex, 0u);
                f = TextureFrame(ext.tex, W, H, true);
            } else {
                tex = glrig::MakeTexture2D(W, H, pattern.data());
                f = TextureFrame(tex, W, H);
            }
            expected = PatternImage(W, H);
        } else {
            f = MemoryFrame(XBMP_FMT_NV21, W, H, nv21.data(), (long)nv21.size());
            expected = NV21Expected(nv21, W, H);
        }
        ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &f), 0);
        nv21.assign(nv21.size(), 0);  // the engine copied the frame
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        glrig::Image shown = glrig::ReadFbo(out);
        // NV21 stores one chroma pair for 2 x 2 pixels, so colours near a block edge depend on how
        // chroma is filtered. The memory row therefore uses the masked comparison, and the texture
        // rows compare every pixel.
        if (c.texture) {
            EXPECT_IMAGES_NEAR(c.name, shown, expected, c.tol) << c.why;
        } else {
            ExpectNearMasked(c.name, shown, expected, c.tol);
        }

        ASSERT_EQ(OmbrixEng_CaptureToBuffer(e.h, nullptr, 0), 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        std::vector<Note> notes = e.rec.Take();
        const Note* cap = nullptr;
        // Nothing was taken since the engine started, so the notes of the surface calls come first
        // and the capture event has no fixed index. It is found by its code; cap points into
        // notes, which must stay unchanged while it is used.
        for (const Note& n : notes)
            if (n.code == OMBRENG_NOTIFY_CAPTURE_DONE) cap = &n;
        ASSERT_NE(cap, nullptr);
        // The capture step draws nothing, so the framebuffer still holds the picture that was read
        // back and no tolerance is needed.
        EXPECT_IMAGES_NEAR(std::string(c.name) + "_capture", cap->bmp, glrig::ReadFbo(out), 0)
            << "capture bytes equal a read-back of the framebuffer";
        EXPECT_NO_GL_ERROR();
        glrig::FreeTexture(tex);
        glrig::FreeExternalTexture(ext);
        glrig::FreeFbo(out);
    }
}

TEST_F(EngineGL, VideoRecordCopiesTheLastMemoryPictureAndKeepsRunning) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e;
    e.PushOutput(out);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    std::vector<uint8_t> nv21 = MakeNV21(W, H);
    _tag_Ombrix_ImgData f = MemoryFrame(XBMP_FMT_NV21, W, H, nv21.data(), (long)nv21.size());
    ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &f), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    // Paints over the preview picture in the same framebuffer. Only a record that really draws can
    // bring the picture back.
    ClearFbo(out, 1, 0, 0, 1);
    EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 0);
    ExpectNearMasked("video_record", glrig::ReadFbo(out), NV21Expected(nv21, W, H), 2);
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
    glrig::FreeFbo(out);
}

TEST_F(EngineGL, FullSizeCaptureOnlyUnderIdentifier0x1001) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e;
    e.PushOutput(out);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    std::vector<uint8_t> frame = MakeNV21(W, H);
    _tag_Ombrix_ImgData f = MemoryFrame(XBMP_FMT_NV21, W, H, frame.data(), (long)frame.size());
    ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &f), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    e.rec.Take();

    // Wider than the 32 x 32 output but equally high, so the width alone tells a full-size capture
    // from an ordinary one.
    const int CW = 48, CH = 32;
    // The full-size identifier comes first, so the second round also shows that nothing of the
    // full-size capture carries over to another effect.
    for (long id : {0x1001L, 0x12345L}) {
        SCOPED_TRACE(id);
        _tag_Ombrix_EffectParam p = {};
        p.lEffectID = id;
        // While running, a selection is only stored. The next draw creates the effect, and the
        // draw after it shows the frame pushed before the loop, which the engine has kept across
        // the switch.
        ASSERT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);  // applies the selection
        ASSERT_EQ(e.eng()->GetLiveEffectID(), id);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);  // draws a frame

        std::vector<uint8_t> pic = MakeNV21(CW, CH);
        _tag_Ombrix_ImgData picture = MemoryFrame(XBMP_FMT_NV21, CW, CH, pic.data(), (long)pic.size());
        ASSERT_EQ(OmbrixEng_CaptureToBigBmp(e.h, &picture, {CW, CH}), 0);
        // Must be computed before the picture bytes are zeroed below, as it is made from them.
        glrig::Image expectedBig = NV21Expected(pic, CW, CH);
        pic.assign(pic.size(), 0);  // the caller's memory may go away at once
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        std::vector<Note> notes = e.rec.Take();
        // The recorder was last emptied before the selection, so this list also shows that
        // changing the effect while running notifies nothing.
        ASSERT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2}));
        const glrig::Image& got = notes[1].bmp;
        if (id == 0x1001) {
            ASSERT_EQ(got.width, CW);
            ASSERT_EQ(got.height, CH);
            ExpectNearMasked("big_capture", got, expectedBig, 2);
        } else {
            EXPECT_EQ(got.width, W) << "an ordinary capture of the output at the render size";
            EXPECT_IMAGES_NEAR("ordinary_capture", got, glrig::ReadFbo(out), 0);
        }
        EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING) << "the request was consumed";
    }

    // A full-size capture that cannot begin (a side over the largest framebuffer) still
    // completes: a capture event with a non-zero result and no bitmap, then running again.
    _tag_Ombrix_EffectParam big = {};
    // The loop ended on the other identifier, under which the request would give an ordinary
    // capture, so the full-size one has to be selected again.
    big.lEffectID = 0x1001;
    ASSERT_EQ(OmbrixEng_SelectEffect(e.h, &big), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    e.rec.Take();
    std::vector<uint8_t> pic = MakeNV21(CW, CH);
    _tag_Ombrix_ImgData picture = MemoryFrame(XBMP_FMT_NV21, CW, CH, pic.data(), (long)pic.size());
    // Only the requested size is too large, 1 << 20 = 1048576 pixels wide. The picture handed in
    // is still a valid 48 x 32 one, so the failure comes from the size.
    ASSERT_EQ(OmbrixEng_CaptureToBigBmp(e.h, &picture, {1L << 20, CH}), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    std::vector<Note> failed = e.rec.Take();
    ASSERT_EQ(StatusNotes(failed), (std::vector<long>{4, -102, 2}));
    EXPECT_NE(failed[1].p1, 0UL) << "a failure result";
    EXPECT_EQ(failed[1].p2, 0) << "no bitmap";
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
    EXPECT_NO_GL_ERROR();
    glrig::FreeFbo(out);
}

TEST_F(EngineGL, LostContextSurfaceCreatedAgainDrawsRightAndDeletesNothingOfTheApp) {
    Engine e;
    {
        // This framebuffer is not freed in the block, because its GL objects go away with the
        // context. Its name must not be used for a delete later, when it may belong to a new
        // object.
        glrig::Fbo out = glrig::MakeFbo(W, H);
        e.PushOutput(out);
        ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e.h, W, H), 0);
        std::vector<uint8_t> nv21 = MakeNV21(W, H);
        _tag_Ombrix_ImgData f = MemoryFrame(XBMP_FMT_NV21, W, H, nv21.data(), (long)nv21.size());
        ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &f), 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    }
    ASSERT_TRUE(glrig::LoseContext());

    // The app makes its objects in the new context first: their names are the ones the engine
    // held in the old context.
    std::vector<uint8_t> keep(W * H * 4);
    for (size_t i = 0; i < keep.size(); ++i) keep[i] = (uint8_t)(i * 13);
    std::vector<GLuint> appTextures;
    // GL names mean something only within their context. If the engine deleted its old names after
    // the loss, it would hit these textures, the framebuffers or the program below.
    for (int i = 0; i < 12; ++i) appTextures.push_back(glrig::MakeTexture2D(W, H, keep.data()));
    std::vector<glrig::Fbo> appFbos;
    for (int i = 0; i < 4; ++i) {
        appFbos.push_back(glrig::MakeFbo(W, H));
        ClearFbo(appFbos.back(), 0.2f, 0.4f, 0.6f, 0.8f);
    }
    GLuint appProgram = glrig::BuildProgram("attribute vec4 p; void main(){ gl_Position = p; }",
                                            "precision mediump float; void main(){ gl_FragColor = vec4(1.0); }");
    ASSERT_NE(appProgram, 0u);
    glrig::Fbo out = glrig::MakeFbo(W, H);
    // The description pushed earlier names a framebuffer of the lost context, so the new one has
    // to be pushed before anything is drawn.
    e.PushOutput(out);

    e.rec.Take();
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    // The first surface call of an engine notifies 1 and 2. This repeated one notifies only 2, as
    // the engine does not go through preparing again.
    EXPECT_EQ(StatusNotes(e.rec.Take()), (std::vector<long>{2}));
    GLuint tex = PushPatternTexture(e, W, H);
    ASSERT_NE(tex, 0u);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    EXPECT_IMAGES_NEAR("after_lost_context_texture", glrig::ReadFbo(out), PatternImage(W, H), 1);

    // A memory frame needs the shader conversion, which a texture frame does not, so both kinds
    // are drawn to show that each works in the new context.
    std::vector<uint8_t> nv21 = MakeNV21(W, H);
    _tag_Ombrix_ImgData m = MemoryFrame(XBMP_FMT_NV21, W, H, nv21.data(), (long)nv21.size());
    ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &m), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    ExpectNearMasked("after_lost_context_nv21", glrig::ReadFbo(out), NV21Expected(nv21, W, H), 2);

    // Checked after both draws, so that deletions made late, during a draw step, are caught as
    // well.
    for (GLuint t : appTextures) {
        EXPECT_TRUE(glIsTexture(t)) << "app texture " << t << " deleted";
    }
    for (const glrig::Fbo& a : appFbos) {
        EXPECT_TRUE(glIsFramebuffer(a.fbo)) << "app framebuffer " << a.fbo << " deleted";
        // A framebuffer can still exist and yet have been drawn over, so its pixels are compared
        // too: 0.2, 0.4, 0.6 and 0.8 times 255 give 51, 102, 153 and 204.
        EXPECT_IMAGES_NEAR("app_fbo_untouched", glrig::ReadFbo(a), Uniform(W, H, 51, 102, 153, 204), 1);
    }
    EXPECT_TRUE(glIsProgram(appProgram));
    EXPECT_NO_GL_ERROR();
    glDeleteProgram(appProgram);
    for (GLuint& t : appTextures) glrig::FreeTexture(t);
    for (glrig::Fbo& a : appFbos) glrig::FreeFbo(a);
    glrig::FreeTexture(tex);
    glrig::FreeFbo(out);
}

TEST_F(EngineGL, NoCallbackAndMaxSize) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e(false);
    e.PushOutput(out);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    // With nobody to notify, the capture must still run to its end and return to running;
    // otherwise the engine would stay in the capturing status.
    ASSERT_EQ(OmbrixEng_CaptureToBuffer(e.h, nullptr, 0), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0) << "capture without a callback";
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
    // The limit captures use: a framebuffer needs both a renderbuffer-sized and a texture-sized side.
    GLint maxRb = 0, maxTex = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRb);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
    // The smaller limit counts: with 4096 for renderbuffers and 8192 for textures the answer would
    // be 4096.
    EXPECT_EQ(OmbrixEng_GetMaxSupportedGpuSize(e.h), (long)(maxRb < maxTex ? maxRb : maxTex));
    glrig::FreeFbo(out);
}

}  // namespace
