// Video record through the flat interface: the record target receives the picture the preview
// shows for the newest frame, for every kind of frame and every kind of filter; nothing is drawn
// and a failure is answered while the live effect has drawn no frame (before the first frame,
// after an effect switch, after a lost context) or the target is no complete framebuffer.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "engine/engine_support.h"
#include "filters/filter_list.h"

namespace {

using namespace enginetest;

constexpr int W = 48;
constexpr int H = 32;

class VideoRecord : public glrig::GLTest {};

enum FrameKind { kTexture2D, kExternal, kNV21, kNV12, kBGRA };

struct FrameCase {
    const char* name;
    FrameKind kind;
};

const FrameCase kFrames[] = {
    {"texture_2d", kTexture2D}, {"external", kExternal}, {"nv21", kNV21}, {"nv12", kNV12}, {"bgra", kBGRA},
};

struct FilterCase {
    const char* name;
    long id;
    long subFilter;  // the output description's dwFilterID (the composite's part)
};

// The pass-through, a table filter, a multi-pass filter, the composite running its blur part,
// and an own-GL filter.
const FilterCase kFilters[] = {
    {"pass_through", 0, 0},
    {"table_LomoMagicSoft", (long)vyrfilters::kId_LomoMagicSoft, 0},
    {"multipass_GaussianBlur2", (long)vyrfilters::kId_GaussianBlur2, 0},
    {"composite_9Filters_blur", (long)vyrfilters::kId_9Filters, (long)vyrfilters::kId_GaussianBlur2},
    {"ownGL_Lomomagic", (long)vyrfilters::kId_Lomomagic, 0},
};

void PushOutputTo(Engine& e, const glrig::Fbo& fbo, long subFilter) {
    _tag_Ombrix_OutputFbo o = {};
    o.lFboId = fbo.fbo;
    o.lWidth = fbo.width;
    o.lHeight = fbo.height;
    o.rcOutput = {0, 0, fbo.width, fbo.height};
    o.dwFilterID = subFilter;
    o.lOpacity = 100;
    ASSERT_EQ(OmbrixEng_PushOutputFbo(e.h, &o), 0);
}

void Clear(const glrig::Fbo& f, float r, float g, float b, float a) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

glrig::Image Sentinel(int w, int h) {
    glrig::Image i(w, h);
    i.Fill(51, 102, 153, 204);
    return i;
}

void ClearToSentinel(const glrig::Fbo& f) { Clear(f, 0.2f, 0.4f, 0.6f, 0.8f); }

int MaxDiff(const glrig::Image& a, const glrig::Image& b) {
    int m = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) m = std::max(m, std::abs(a.rgba[i] - b.rgba[i]));
    return m;
}

// The frame source of one case: its GL objects and bytes live as long as the case.
struct Source {
    GLuint tex = 0;
    glrig::ExternalTexture ext;
    std::vector<uint8_t> bytes;

    ~Source() {
        glrig::FreeTexture(tex);
        glrig::FreeExternalTexture(ext);
    }

    // Pushes the frame (a quarter turn and a device angle, so turning is part of the picture).
    bool Push(Engine& e, FrameKind kind) {
        std::vector<uint8_t> pattern = MakePattern(W, H);
        _tag_Ombrix_ImgData f;
        switch (kind) {
        case kTexture2D:
            tex = glrig::MakeTexture2D(W, H, pattern.data());
            f = TextureFrame(tex, W, H, false, 2, 180);
            break;
        case kExternal:
            ext = glrig::MakeExternalTexture(W, H, pattern.data());
            if (ext.tex == 0) return false;
            f = TextureFrame(ext.tex, W, H, true, 2, 180);
            break;
        case kNV21:
        case kNV12:
            bytes = MakeNV21(W, H);
            f = MemoryFrame(kind == kNV21 ? XBMP_FMT_NV21 : XBMP_FMT_NV12, W, H, bytes.data(), (long)bytes.size(), 2,
                            180);
            break;
        case kBGRA:
            bytes = pattern;
            for (size_t i = 0; i + 3 < bytes.size(); i += 4) std::swap(bytes[i], bytes[i + 2]);
            f = MemoryFrame(XBMP_FMT_BGRA32, W, H, bytes.data(), (long)bytes.size(), 2, 180);
            break;
        }
        return OmbrixEng_PushCameraImgData(e.h, &f) == 0;
    }
};

// Surface created and sized, the effect selected and created, output into `preview`.
void StartWithEffect(Engine& e, const glrig::Fbo& preview, const FilterCase& fc) {
    PushOutputTo(e, preview, fc.subFilter);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e.h, W, H), 0);
    if (fc.id != 0) {
        _tag_Ombrix_EffectParam p = {};
        p.lEffectID = fc.id;
        ASSERT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);  // the switch step
        ASSERT_EQ(e.eng()->GetLiveEffectID(), fc.id);
    }
    ASSERT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
}

// Every frame kind through every kind of filter: the record equals the preview byte for byte
// (the same passes over the same frame, tolerance 0), and the preview is left as it was.
TEST_F(VideoRecord, RecordHoldsThePreviewPictureForEveryFrameKindAndFilter) {
    for (const FilterCase& fc : kFilters) {
        for (const FrameCase& frame : kFrames) {
            const std::string name = std::string(fc.name) + "_" + frame.name;
            SCOPED_TRACE(name);
            if (frame.kind == kExternal && !glrig::HasExtension("GL_OES_EGL_image_external")) continue;
            glrig::Fbo preview = glrig::MakeFbo(W, H);
            glrig::Fbo record = glrig::MakeFbo(W, H);
            {
                Engine e;
                Source src;
                StartWithEffect(e, preview, fc);
                ASSERT_TRUE(src.Push(e, frame.kind));
                ClearToSentinel(preview);
                ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
                const glrig::Image shown = glrig::ReadFbo(preview);
                EXPECT_GT(MaxDiff(shown, Sentinel(W, H)), 16) << "the preview drew a picture";

                ClearToSentinel(record);
                PushOutputTo(e, record, fc.subFilter);
                EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 0);
                EXPECT_IMAGES_NEAR(name + "_record", glrig::ReadFbo(record), shown, 0)
                    << "the record is the preview's picture";
                EXPECT_IMAGES_NEAR(name + "_preview_kept", glrig::ReadFbo(preview), shown, 0);
                EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
                EXPECT_NO_GL_ERROR();
            }
            glrig::FreeFbo(preview);
            glrig::FreeFbo(record);
        }
    }
}

// The preview picture scaled to w x h as linear sampling does it (texel centres, edges clamped).
glrig::Image ScaledLinear(const glrig::Image& src, int w, int h) {
    glrig::Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) * src.width / w - 0.5, v = (y + 0.5) * src.height / h - 0.5;
            const int x0 = (int)std::floor(u), y0 = (int)std::floor(v);
            const double fx = u - x0, fy = v - y0;
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int xx, int yy) {
                    xx = std::min(std::max(xx, 0), src.width - 1);
                    yy = std::min(std::max(yy, 0), src.height - 1);
                    return (double)src.at(xx, yy)[c];
                };
                const double top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
                const double bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
                out.at(x, y)[c] = (uint8_t)std::lround(top * (1 - fy) + bottom * fy);
            }
        }
    }
    return out;
}

// A record target whose rectangle has another size than the preview's: the filter runs at the
// preview's size (the shared framebuffers keep it) and the preview's picture is scaled into the
// whole record rectangle.
TEST_F(VideoRecord, RecordOfAnotherSizeIsThePreviewPictureScaled) {
    for (const FilterCase& fc : {kFilters[0], kFilters[2], kFilters[4]}) {
        SCOPED_TRACE(fc.name);
        glrig::Fbo preview = glrig::MakeFbo(W, H);
        glrig::Fbo record = glrig::MakeFbo(2 * W, 3 * H / 2);
        {
            Engine e;
            Source src;
            StartWithEffect(e, preview, fc);
            ASSERT_TRUE(src.Push(e, kNV21));
            ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
            const glrig::Image shown = glrig::ReadFbo(preview);
            for (int round = 0; round < 2; ++round) {  // the record framebuffer is made once
                ClearToSentinel(record);
                PushOutputTo(e, record, 0);
                EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 0);
                EXPECT_IMAGES_NEAR(std::string(fc.name) + "_record_scaled", glrig::ReadFbo(record),
                                   ScaledLinear(shown, record.width, record.height), 2)
                    << "the GPU's linear sampling weighs with 8-bit fractions";
                PushOutputTo(e, preview, 0);
                ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
                EXPECT_IMAGES_NEAR(std::string(fc.name) + "_preview_again", glrig::ReadFbo(preview), shown, 0);
            }
        }
        glrig::FreeFbo(preview);
        glrig::FreeFbo(record);
    }
}

// The record of a frame pushed after the last preview draw is that newer frame, as the next
// preview draw shows it.
TEST_F(VideoRecord, RecordTakesTheNewestFrame) {
    glrig::Fbo preview = glrig::MakeFbo(W, H);
    glrig::Fbo record = glrig::MakeFbo(W, H);
    {
        Engine e;
        Source first, second;
        StartWithEffect(e, preview, kFilters[1]);
        ASSERT_TRUE(first.Push(e, kNV21));
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        ASSERT_TRUE(second.Push(e, kTexture2D));
        ClearToSentinel(record);
        PushOutputTo(e, record, 0);
        EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 0);
        const glrig::Image recorded = glrig::ReadFbo(record);
        PushOutputTo(e, preview, 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        EXPECT_IMAGES_NEAR("newest_frame_record", recorded, glrig::ReadFbo(preview), 0);
    }
    glrig::FreeFbo(preview);
    glrig::FreeFbo(record);
}

// While the live effect has drawn no frame there is no preview picture to record: the call
// answers 5 and the record target keeps what it held.
TEST_F(VideoRecord, NoFrameDrawnAnswersFailureAndDrawsNothing) {
    struct Case {
        const char* name;
        bool pushFrame;    // a frame pushed (but never drawn)
        bool drawOnce;     // a draw step without any frame
        bool switchAfter;  // a frame drawn, then another effect selected and created
    };
    const Case cases[] = {
        {"nothing_pushed", false, false, false},
        {"pushed_not_drawn", true, false, false},
        {"drawn_without_frame", false, true, false},
        {"after_effect_switch", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glrig::Fbo preview = glrig::MakeFbo(W, H);
        glrig::Fbo record = glrig::MakeFbo(W, H);
        {
            Engine e;
            Source src;
            StartWithEffect(e, preview, kFilters[0]);
            if (c.pushFrame) {
                ASSERT_TRUE(src.Push(e, kBGRA));
            }
            if (c.drawOnce) {
                ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
            }
            if (c.switchAfter) {
                _tag_Ombrix_EffectParam p = {};
                p.lEffectID = (long)vyrfilters::kId_LomoMagicSoft;
                ASSERT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
                ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
            }
            ClearToSentinel(record);
            PushOutputTo(e, record, 0);
            EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 5);
            EXPECT_IMAGES_NEAR(std::string(c.name) + "_untouched", glrig::ReadFbo(record), Sentinel(W, H), 0);
            EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
        }
        glrig::FreeFbo(preview);
        glrig::FreeFbo(record);
    }
}

// A record description with an empty rectangle has nowhere to draw: 2, nothing drawn.
TEST_F(VideoRecord, EmptyRecordRectangleAnswers2) {
    glrig::Fbo preview = glrig::MakeFbo(W, H);
    glrig::Fbo record = glrig::MakeFbo(W, H);
    {
        Engine e;
        Source src;
        StartWithEffect(e, preview, kFilters[1]);
        ASSERT_TRUE(src.Push(e, kTexture2D));
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        ClearToSentinel(record);
        _tag_Ombrix_OutputFbo o = {};
        o.lFboId = record.fbo;
        o.lWidth = record.width;
        o.lHeight = record.height;
        o.lOpacity = 100;
        ASSERT_EQ(OmbrixEng_PushOutputFbo(e.h, &o), 0);
        EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 2);
        EXPECT_IMAGES_NEAR("empty_rect_untouched", glrig::ReadFbo(record), Sentinel(W, H), 0);
        EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
    }
    glrig::FreeFbo(preview);
    glrig::FreeFbo(record);
}

// A record target that is no complete framebuffer (gone, never made, without attachment) takes
// no picture: the record answers 1 (never success), makes no framebuffer of the name and leaves
// the preview as it was; a proper target afterwards records again.
TEST_F(VideoRecord, TargetThatIsNoCompleteFramebufferAnswersFailure) {
    enum Target { kDeleted, kNeverMade, kNoAttachment };
    struct Case {
        const char* name;
        Target target;
        int scale;  // record rectangle: 1 the preview's size (drawn directly), 2 twice (scaled)
    };
    const Case cases[] = {
        {"deleted_same_size", kDeleted, 1},          {"deleted_other_size", kDeleted, 2},
        {"never_made_same_size", kNeverMade, 1},     {"never_made_other_size", kNeverMade, 2},
        {"no_attachment_same_size", kNoAttachment, 1}, {"no_attachment_other_size", kNoAttachment, 2},
    };
    for (const FilterCase& fc : {kFilters[0], kFilters[4]}) {
        for (const Case& c : cases) {
            const std::string name = std::string(fc.name) + "_" + c.name;
            SCOPED_TRACE(name);
            glrig::Fbo preview = glrig::MakeFbo(W, H);
            GLuint fbo = 0;
            if (c.target == kDeleted) {
                glrig::Fbo gone = glrig::MakeFbo(W, H);
                fbo = gone.fbo;
                glrig::FreeFbo(gone);
            } else if (c.target == kNeverMade) {
                fbo = 40961;
                ASSERT_FALSE(glIsFramebuffer(fbo));
            } else {
                glGenFramebuffers(1, &fbo);
                glBindFramebuffer(GL_FRAMEBUFFER, fbo);  // made, but with nothing attached
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
            }
            {
                Engine e;
                Source src;
                StartWithEffect(e, preview, fc);
                ASSERT_TRUE(src.Push(e, kNV21));
                ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
                const glrig::Image shown = glrig::ReadFbo(preview);

                _tag_Ombrix_OutputFbo o = {};
                o.lFboId = fbo;
                o.lWidth = c.scale * W;
                o.lHeight = c.scale * H;
                o.rcOutput = {0, 0, c.scale * W, c.scale * H};
                o.lOpacity = 100;
                ASSERT_EQ(OmbrixEng_PushOutputFbo(e.h, &o), 0);
                EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 1);
                if (c.target != kNoAttachment) {
                    EXPECT_FALSE(glIsFramebuffer(fbo)) << "no framebuffer made of the name";
                }
                EXPECT_EQ(e.Status(), OMBRENG_STATUS_RUNNING);
                EXPECT_IMAGES_NEAR(name + "_preview_kept", glrig::ReadFbo(preview), shown, 0);

                glrig::Fbo record = glrig::MakeFbo(W, H);
                PushOutputTo(e, record, fc.subFilter);
                EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 0);
                EXPECT_IMAGES_NEAR(name + "_then_recorded", glrig::ReadFbo(record), shown, 0);
                glrig::FreeFbo(record);
            }
            if (c.target == kNoAttachment) glDeleteFramebuffers(1, &fbo);
            glrig::FreeFbo(preview);
            EXPECT_NO_GL_ERROR();
        }
    }
}

// After a lost context the engine's effect is made again in the new context: nothing to record
// until it has drawn a frame there, then the record is the preview again.
TEST_F(VideoRecord, AfterALostContextRecordsOnlyWhatTheNewContextDrew) {
    Engine e;
    {
        glrig::Fbo preview = glrig::MakeFbo(W, H);
        Source src;
        StartWithEffect(e, preview, kFilters[2]);
        ASSERT_TRUE(src.Push(e, kNV12));
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    }
    ASSERT_TRUE(glrig::LoseContext());
    glrig::Fbo preview = glrig::MakeFbo(W, H);
    glrig::Fbo record = glrig::MakeFbo(W, H);
    PushOutputTo(e, preview, 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e.h), 0);
    ClearToSentinel(record);
    PushOutputTo(e, record, 0);
    EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 5) << "the new context has no picture yet";
    EXPECT_IMAGES_NEAR("lost_context_untouched", glrig::ReadFbo(record), Sentinel(W, H), 0);

    {
        Source src;
        ASSERT_TRUE(src.Push(e, kTexture2D));
        PushOutputTo(e, preview, 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        const glrig::Image shown = glrig::ReadFbo(preview);
        PushOutputTo(e, record, 0);
        EXPECT_EQ(OmbrixEng_OnVideoRecord(e.h), 0);
        EXPECT_IMAGES_NEAR("lost_context_record", glrig::ReadFbo(record), shown, 0);
    }
    EXPECT_NO_GL_ERROR();
    glrig::FreeFbo(preview);
    glrig::FreeFbo(record);
}

}  // namespace
