// Preview capture read-back through the flat interface, where it can go wrong: a framebuffer
// that is incomplete or no framebuffer at all, an output rectangle larger than the framebuffer,
// a lost context, a capture around an effect switch. Every accepted request ends in exactly one
// capture-done notification; a success always carries a picture whose every byte was written
// (the framebuffer's pixels, zero outside it), a failure carries none. Run under ASan too,
// whose allocator fill would show bytes never written.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_support.h"
#include "filters/filter_list.h"

namespace {

using namespace enginetest;

constexpr int W = 32;
constexpr int H = 24;

class Capture : public glrig::GLTest {};

std::vector<long> StatusNotes(const std::vector<Note>& notes) {
    std::vector<long> v;
    for (const Note& n : notes) v.push_back(n.code == OMBRENG_NOTIFY_STATUS_CHANGED ? n.p2 : -100 - (long)n.code);
    return v;
}

void PushDescription(Engine& e, unsigned int fbo, long lWidth, long lHeight, long rcW, long rcH) {
    _tag_Ombrix_OutputFbo o = {};
    o.lFboId = fbo;
    o.lWidth = lWidth;
    o.lHeight = lHeight;
    o.rcOutput = {0, 0, rcW, rcH};
    o.lOpacity = 100;
    ASSERT_EQ(OmbrixEng_PushOutputFbo(e.h, &o), 0);
}

void Start(Engine& e) {
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e.h, W, H), 0);
}

// Asks for a capture and draws once: the notes of that step.
std::vector<Note> CaptureStep(Engine& e) {
    e.rec.Take();
    EXPECT_EQ(OmbrixEng_CaptureToBuffer(e.h, nullptr, 0), 0);
    EXPECT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    return e.rec.Take();
}

void ExpectFailedCapture(const std::vector<Note>& notes) {
    ASSERT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2})) << "exactly one capture-done";
    EXPECT_NE(notes[1].p1, 0UL) << "a failure result";
    EXPECT_EQ(notes[1].p2, 0) << "no picture";
}

// A framebuffer with a renderbuffer colour attachment (its size is known to GL), cleared.
struct RenderbufferFbo {
    GLuint fbo = 0, rb = 0;
    RenderbufferFbo(int w, int h) {
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    ~RenderbufferFbo() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &rb);
    }
};

TEST_F(Capture, NoCompleteFramebufferCompletesWithoutAPicture) {
    struct Case {
        const char* name;
        int kind;  // 0 no attachment, 1 a name never made, 2 a deleted framebuffer
    };
    const Case cases[] = {{"no_attachment", 0}, {"name_never_made", 1}, {"deleted_framebuffer", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLuint fbo = 0;
        if (c.kind == 0) {
            glGenFramebuffers(1, &fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);  // made, but with no colour attachment
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        } else if (c.kind == 1) {
            fbo = 40961;
            ASSERT_FALSE(glIsFramebuffer(fbo));
        } else {
            glrig::Fbo gone = glrig::MakeFbo(W, H);
            fbo = gone.fbo;
            glrig::FreeFbo(gone);
        }
        {
            Engine e;
            PushDescription(e, fbo, W, H, W, H);
            Start(e);
            GLuint tex = PushPatternTexture(e, W, H);
            ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
            ExpectFailedCapture(CaptureStep(e));
            EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
            glrig::FreeTexture(tex);
        }
        // The draw pass may have bound (and so made) the name: release it whatever it is.
        if (glIsFramebuffer(fbo)) glDeleteFramebuffers(1, &fbo);
        glrig::TakeGLError();
    }
}

// An output rectangle larger than the framebuffer: the capture has the rectangle's size, holds
// the framebuffer's pixels where it lies inside, and zero everywhere else. The rectangle's top
// is the top of the framebuffer the description tells of, so where that is the true size the
// framebuffer holds the top rows of the picture.
TEST_F(Capture, OversizedRectangleIsClippedAndZeroedOutside) {
    const int RW = 48, RH = 40;
    struct Case {
        const char* name;
        bool renderbuffer;  // else a texture-attached framebuffer
        long lWidth, lHeight;  // what the description says of the framebuffer
        int row;               // the capture row that holds the framebuffer's bottom row
        const char* why;
    };
    const Case cases[] = {
        {"texture_fbo_true_size", false, W, H, RH - H, "the description's size clips the read"},
        {"renderbuffer_fbo_true_size", true, W, H, RH - H, "the description's size clips the read"},
        {"renderbuffer_fbo_claims_larger", true, RW, RH, 0, "the renderbuffer's own size clips the read"},
        {"renderbuffer_fbo_no_size", true, 0, 0, 0, "the renderbuffer's own size clips the read"},
        {"texture_fbo_claims_larger", false, RW, RH, 0,
         "nothing tells the size: the bitmap is zeroed first and the driver writes nothing outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glrig::Fbo texFbo;
        std::unique_ptr<RenderbufferFbo> rbFbo;
        GLuint fbo = 0;
        if (c.renderbuffer) {
            rbFbo.reset(new RenderbufferFbo(W, H));
            fbo = rbFbo->fbo;
        } else {
            texFbo = glrig::MakeFbo(W, H);
            fbo = texFbo.fbo;
        }
        {
            Engine e;
            PushDescription(e, fbo, c.lWidth, c.lHeight, RW, RH);
            Start(e);
            GLuint tex = PushPatternTexture(e, W, H);
            ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
            const glrig::Image inside = glrig::ReadPixels(fbo, 0, 0, W, H);
            std::vector<Note> notes = CaptureStep(e);
            ASSERT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2}));
            ASSERT_EQ(notes[1].p1, 0UL);
            ASSERT_EQ(notes[1].p2, 1) << "a picture";
            glrig::Image expected(RW, RH);
            expected.Fill(0, 0, 0, 0);
            for (int y = 0; y < H; ++y) memcpy(expected.at(0, y + c.row), inside.at(0, y), (size_t)W * 4);
            EXPECT_IMAGES_NEAR(c.name, notes[1].bmp, expected, 0) << c.why;
            glrig::FreeTexture(tex);
        }
        rbFbo.reset();
        if (!c.renderbuffer) glrig::FreeFbo(texFbo);
        glrig::TakeGLError();
    }
}

// The capture is the picture the preview drew, wherever the output rectangle lies in the
// framebuffer (its top counted from the framebuffer's top, as the passes place it): a frame of
// the rectangle's size through the pass-through, so the picture is the frame's pattern pixel for
// pixel. Where the rectangle reaches beyond the framebuffer the capture is 0.
TEST_F(Capture, ReadsThePictureWhereTheRectangleLies) {
    const int FW = 64, FH = 48;
    struct Case {
        const char* name;
        __tag_XRect rc;
    };
    const Case cases[] = {
        {"whole_framebuffer", {0, 0, FW, FH}},
        {"top_left_quarter", {0, 0, FW / 2, FH / 2}},
        {"bottom_right_quarter", {FW / 2, FH / 2, FW, FH}},
        {"inside_with_offsets", {8, 4, 40, 28}},
        {"beyond_bottom_right", {40, 30, 72, 54}},
        {"beyond_top_left", {-8, -6, 24, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rw = (int)(c.rc.right - c.rc.left), rh = (int)(c.rc.bottom - c.rc.top);
        glrig::Fbo out = glrig::MakeFbo(FW, FH);
        {
            Engine e;
            _tag_Ombrix_OutputFbo o = {};
            o.lFboId = out.fbo;
            o.lWidth = FW;
            o.lHeight = FH;
            o.rcOutput = c.rc;
            o.lOpacity = 100;
            ASSERT_EQ(OmbrixEng_PushOutputFbo(e.h, &o), 0);
            Start(e);
            GLuint tex = PushPatternTexture(e, rw, rh);
            ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
            std::vector<Note> notes = CaptureStep(e);
            ASSERT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2}));
            ASSERT_EQ(notes[1].p1, 0UL);
            ASSERT_EQ(notes[1].p2, 1) << "a picture";

            const std::vector<uint8_t> pattern = MakePattern(rw, rh);
            glrig::Image expected(rw, rh);
            expected.Fill(0, 0, 0, 0);
            const long bottomRow = FH - c.rc.bottom;  // GL row of the picture's bottom row
            for (int y = 0; y < rh; ++y)
                for (int x = 0; x < rw; ++x) {
                    const long fx = c.rc.left + x, fy = bottomRow + y;
                    if (fx >= 0 && fx < FW && fy >= 0 && fy < FH)
                        memcpy(expected.at(x, y), &pattern[((size_t)y * rw + x) * 4], 4);
                }
            EXPECT_IMAGES_NEAR(std::string("rect_") + c.name, notes[1].bmp, expected, 0);
            glrig::FreeTexture(tex);
        }
        glrig::FreeFbo(out);
        EXPECT_NO_GL_ERROR();
    }
}

// After the context is lost and before the app creates the surface again, the output
// framebuffer of the description belongs to the lost context: the capture fails, no picture.
TEST_F(Capture, LostContextCompletesWithoutAPicture) {
    Engine e;
    {
        glrig::Fbo out = glrig::MakeFbo(W, H);
        PushDescription(e, out.fbo, W, H, W, H);
        Start(e);
        GLuint tex = PushPatternTexture(e, W, H);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        glrig::FreeTexture(tex);
    }
    ASSERT_TRUE(glrig::LoseContext());
    ExpectFailedCapture(CaptureStep(e));
    EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
    glrig::TakeGLError();

    // The surface made again: captures work again.
    glrig::Fbo out = glrig::MakeFbo(W, H);
    PushDescription(e, out.fbo, W, H, W, H);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    GLuint tex = PushPatternTexture(e, W, H);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    std::vector<Note> notes = CaptureStep(e);
    ASSERT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2}));
    ASSERT_EQ(notes[1].p2, 1);
    EXPECT_IMAGES_NEAR("after_new_surface", notes[1].bmp, glrig::ReadFbo(out), 0);
    glrig::FreeTexture(tex);
    glrig::FreeFbo(out);
}

// Captures around an effect switch: a request while the switch is pending is refused (no
// notification), a selection while a capture is pending is refused, and a capture right after
// the switch (the new effect has drawn nothing yet) reads what the framebuffer holds. Every
// picture equals a read-back of the framebuffer byte for byte.
TEST_F(Capture, AroundAnEffectSwitchNoRequestIsLostAndNoByteUnwritten) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    Engine e;
    PushDescription(e, out.fbo, W, H, W, H);
    Start(e);
    GLuint tex = PushPatternTexture(e, W, H);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    e.rec.Take();

    _tag_Ombrix_EffectParam blur = {};
    blur.lEffectID = (long)vyrfilters::kId_GaussianBlur2;
    ASSERT_EQ(OmbrixEng_SelectEffect(e.h, &blur), 0);
    EXPECT_EQ(OmbrixEng_CaptureToBuffer(e.h, nullptr, 0), 5) << "refused while the switch is pending";
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    EXPECT_TRUE(e.rec.Take().empty()) << "the switch notifies nothing, the refused request nothing";
    ASSERT_EQ(e.eng()->GetLiveEffectID(), (long)vyrfilters::kId_GaussianBlur2);

    // Right after the switch: the framebuffer still shows the previous effect's picture.
    std::vector<Note> notes = CaptureStep(e);
    ASSERT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2}));
    ASSERT_EQ(notes[1].p2, 1);
    EXPECT_IMAGES_NEAR("capture_after_switch", notes[1].bmp, glrig::ReadFbo(out), 0);

    // A selection while the capture is pending is refused; the capture comes.
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    ASSERT_EQ(OmbrixEng_CaptureToBuffer(e.h, nullptr, 0), 0);
    _tag_Ombrix_EffectParam none = {};
    EXPECT_EQ(OmbrixEng_SelectEffect(e.h, &none), 5);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    notes = e.rec.Take();
    ASSERT_EQ(StatusNotes(notes), (std::vector<long>{4, -102, 2}));
    ASSERT_EQ(notes[1].p2, 1);
    EXPECT_IMAGES_NEAR("capture_blur", notes[1].bmp, glrig::ReadFbo(out), 0);
    EXPECT_EQ(e.eng()->GetLiveEffectID(), (long)vyrfilters::kId_GaussianBlur2);
    EXPECT_NO_GL_ERROR();
    glrig::FreeTexture(tex);
    glrig::FreeFbo(out);
}

}  // namespace
