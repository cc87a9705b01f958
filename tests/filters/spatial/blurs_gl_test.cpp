// The Gaussian blurs on real GL: every pass against a CPU reference written from the weights and
// offsets (a table of cases, each with its tolerance and the reason), the framebuffers they keep
// (sizes, made again only when the size changes, after a lost context, released on destroy),
// the level, and their creation and frame traces.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/common/source_frame.h"
#include "filters/spatial/xspatialfilters.h"
#include "spatial_ref.h"
#include "support/tracecapture.h"

namespace {

using spatialref::FImage;
using vyrtest::FilterHarness;

enum Blur { kGB, kGB2, kGB3 };
using namespace vyrtest::feed;

struct BlurCase {
    const char* name;
    Blur blur;
    int inW, inH, outW, outH;
    long aux;      // lAuxParam1
    Source source;
    long turn;     // the frame's turn code
    long level;
    uint8_t alpha; // the source alpha
    int tol;
    const char* why;
};

// Tolerances: the GPU picks the nearest texel of a coordinate on a texel edge by its own rounding
// (one step of the smooth probe times a tap weight below 0.1), interpolates bilinearly with
// 8-bit weights and rounds each 8-bit intermediate framebuffer; GaussianBlur2's horizontal text
// runs at low precision (half-float coordinates and colours).
const BlurCase kCases[] = {
    {"GB_2D", kGB, 320, 240, 160, 120, 0, k2D, 0, 100, 255, 2, "texel-edge picks and 8-bit bilinear weights"},
    {"GB_OES", kGB, 320, 240, 160, 120, 0, kOES, 0, 100, 255, 2, "as GB_2D"},
    {"GB_turned", kGB, 240, 240, 120, 120, 0, k2D, 2, 100, 255, 2, "as GB_2D; turned in the last pass only"},
    {"GB_level30_alpha", kGB, 320, 240, 160, 120, 0, k2D, 0, 30, 160, 2, "level ignored; alpha kept"},
    {"GB_memory", kGB, 160, 120, 160, 120, 0, kMemory, 0, 100, 255, 2, "memory frame: the converted picture, bilinear"},
    {"GB2_default", kGB2, 160, 120, 160, 120, 0, k2D, 0, 100, 255, 3, "low-precision horizontal text"},
    {"GB2_r2_full", kGB2, 320, 240, 160, 120, 2, kOES, 0, 100, 255, 3, "n = 2 at full size; low precision"},
    {"GB2_r7_turned", kGB2, 200, 200, 100, 100, 7, k2D, 4, 100, 255, 3, "copy pass turned; low precision"},
    {"GB2_neg_radius", kGB2, 160, 120, 160, 120, -4, k2D, 0, 55, 255, 3, "a negative radius acts as 20; level ignored"},
    {"GB2_memory", kGB2, 160, 120, 160, 120, 0, kMemory, 0, 100, 255, 3, "memory frame; low precision"},
    {"GB3_step0", kGB3, 128, 96, 128, 96, 0, k2D, 0, 100, 255, 3,
     "a tap on a texel edge picks its neighbour: the probe's wave moves 10 levels a texel, weight up to 0.18"},
    {"GB3_step100_level", kGB3, 128, 96, 128, 96, 100, kOES, 0, 60, 200, 3, "as GB3_step0; level, squared alphas"},
    {"GB3_turned", kGB3, 96, 96, 96, 96, 40, k2D, 2, 100, 255, 3, "as GB3_step0; turned in the second pass"},
    {"GB3_memory", kGB3, 128, 96, 128, 96, 30, kMemory, 0, 100, 255, 2, "memory frame, bilinear"},
};

std::string CaseName(const ::testing::TestParamInfo<BlurCase>& i) { return i.param.name; }

unsigned long IdOf(Blur b) { return b == kGB ? 0x10000eebUL : (b == kGB2 ? 0x10000184UL : 0x10000185UL); }

// A smooth probe with curvature (a blur changes it everywhere): r and g ramps, b a slow wave.
glrig::Image Probe(int w, int h, uint8_t alpha) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(20 + 215 * x / (w - 1));
            p[1] = (uint8_t)(235 - 200 * y / (h - 1));
            float b = 0.5f + 0.4f * sinf(6.2831853f * x / (w / 2.5f)) * cosf(6.2831853f * y / (h / 1.5f));
            p[2] = (uint8_t)(b * 255.0f + 0.5f);
            p[3] = alpha;
        }
    return img;
}

// What each filter draws, pass by pass.
glrig::Image Model(const BlurCase& c, const glrig::Image& pic) {
    const FImage in = spatialref::FromImage(pic);
    // Texture frames are sampled nearest (the rig's textures); memory frames come from the
    // converted picture in a framebuffer, sampled bilinearly.
    const spatialref::Filter f = c.source == kMemory ? spatialref::kLinear : spatialref::kNearest;
    const spatialref::UVMap plain = spatialref::MapFor(0, 0), turned = spatialref::MapFor(c.turn, 0);
    const float opacity = (float)(c.level / 100.0);
    if (c.blur == kGB3) {
        const float s = XGaussianBlur3_Step(c.aux);
        const float s1 = XGaussianBlur3_PassStep(s, 0, c.outW, c.outH), s2 = XGaussianBlur3_PassStep(s, 1, c.outW, c.outH);
        // Pass 1 steps along the second coordinate by 2s/w, pass 2 along the first by 4s/h.
        FImage p1 = spatialref::Quantize(spatialref::NineTap(in, f, c.outW, c.outH, plain, 0.0f, s1, 1.0f));
        return spatialref::ToImage(spatialref::NineTap(p1, spatialref::kLinear, c.outW, c.outH, turned, s2, 0.0f, opacity));
    }
    const long radius = c.blur == kGB ? 200 : CXGaussianBlur2Render::RadiusFromSetting(c.aux);
    _tag_XGaussianBlurParam bp;
    EXPECT_EQ(XGaussianBlur_CalcParam(radius, c.inW, c.inH, &bp), 0);
    const float d = 1.0f / (float)bp.lBlurWidth, e = 1.0f / (float)bp.lBlurHeight;
    if (c.blur == kGB) {
        FImage h = spatialref::Quantize(
            spatialref::Convolve(in, f, true, bp.lBlurWidth, bp.lBlurHeight, plain, d, 0, -d, e, bp.fWeight));
        return spatialref::ToImage(
            spatialref::Convolve(h, spatialref::kLinear, false, c.outW, c.outH, turned, 0, e, d, e, bp.fWeight));
    }
    FImage copy = spatialref::Quantize(spatialref::Copy(in, f, c.inW, c.inH, turned));
    FImage h = spatialref::Quantize(spatialref::Convolve(copy, spatialref::kLinear, true, bp.lBlurWidth, bp.lBlurHeight,
                                                         plain, d, 0, -d, e, bp.fWeight));
    return spatialref::ToImage(
        spatialref::Convolve(h, spatialref::kLinear, false, c.outW, c.outH, plain, 0, e, d, e, bp.fWeight));
}

class BlurPixels : public glrig::GLTest, public ::testing::WithParamInterface<BlurCase> {};

TEST_P(BlurPixels, AgainstPassByPassReference) {
    const BlurCase& c = GetParam();
    FilterHarness h;
    ASSERT_TRUE(h.Begin(c.outW, c.outH));
    h.out.lAuxParam1 = c.aux;
    ASSERT_EQ(h.Create(IdOf(c.blur)), 0);
    const glrig::Image pic = Probe(c.inW, c.inH, c.alpha);
    Frame frame;
    ASSERT_TRUE(frame.Set(h, c.source, pic, c.turn));
    glrig::Image actual = h.Draw(c.level);
    // A second frame draws the same (nothing of one frame is left over for the next).
    glrig::Image again = h.Draw(c.level);
    glrig::Image expected = Model(c, pic);
    EXPECT_IMAGES_NEAR(std::string("blur_") + c.name, actual, expected, c.tol) << c.why;
    EXPECT_IMAGES_NEAR(std::string("blur_again_") + c.name, again, actual, 0);
    EXPECT_NO_GL_ERROR();
    h.End();
}

INSTANTIATE_TEST_SUITE_P(Cases, BlurPixels, ::testing::ValuesIn(kCases), CaseName);

class BlurFbos : public glrig::GLTest {};

template <class R>
R* RenderOf(FilterHarness& h) {
    COmbrixEffect* e = h.Effect();
    return e ? dynamic_cast<R*>(e->GetRender()) : nullptr;
}

// GaussianBlur's blur framebuffer is n / 200 of the input; the block holds its texel size and
// the weights; the framebuffer keeps its names from frame to frame.
TEST_F(BlurFbos, GaussianBlurFramebufferAndBlock) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(96, 54));
    ASSERT_EQ(h.Create(0x10000eebUL), 0);
    CXGaussianBlurRender* r = RenderOf<CXGaussianBlurRender>(h);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetRadius(), 200);
    // No frame yet: nothing drawn, no framebuffer made.
    glrig::Image none = h.Draw(100);
    EXPECT_EQ(r->GetBlurFbo()->GetFboId(), 0u);
    EXPECT_EQ(none.at(0, 0)[0], 51) << "the target keeps its sentinel colour";

    glrig::Image pic = Probe(1920, 1080, 255);
    unsigned int tex = vyrtest::UploadImage(pic);
    h.frames.SetTexture(tex, false, 1920, 1080);
    h.Draw(100);
    EXPECT_EQ(r->GetBlurFbo()->GetWidth(), 48);
    EXPECT_EQ(r->GetBlurFbo()->GetHeight(), 27);
    EXPECT_EQ(r->GetBlurLevel(), 5);
    _tag_XEffect_DefaultConstant a;
    CXGLFbo* fbo = nullptr;
    ASSERT_EQ(r->GetPropEx(&a, &fbo), 0);
    EXPECT_EQ(fbo, r->GetBlurFbo());
    EXPECT_FLOAT_EQ(a.fEffectParam[0], 1.0f / 48);
    EXPECT_FLOAT_EQ(a.fEffectParam[1], 1.0f / 27);
    EXPECT_FLOAT_EQ(a.fAssistEffParam3[0], 6.0f / 72);
    EXPECT_FLOAT_EQ(a.fAssistEffParam2[1], 1.0f / 72);
    const unsigned int name = r->GetBlurFbo()->GetFboId();
    h.Draw(100);
    h.Draw(100);
    EXPECT_EQ(r->GetBlurFbo()->GetFboId(), name) << "made again without a size change";

    // The unused two-block SetProp: (2 / w, 0) into block A, (0, 4 / h) into block B.
    _tag_XEffect_Prop_Param size = {64, 32, 0};
    EXPECT_EQ(r->SetProp(size, 0), 0);
    EXPECT_EQ(r->SetProp(size, 1), 0);
    EXPECT_EQ(r->GetBlurFbo()->GetWidth(), 64);
    _tag_XEffect_DefaultConstant b;
    ASSERT_EQ(r->GetProp(&a, &fbo, 0), 0);
    ASSERT_EQ(r->GetProp(&b, &fbo, 1), 0);
    EXPECT_EQ(a.fEffectParam[0], (float)(2.0 / 64));
    EXPECT_EQ(a.fEffectParam[1], 0.0f);
    EXPECT_EQ(a.fAssistEffParam3[0], 0.0f) << "the block is cleared first";
    EXPECT_EQ(b.fEffectParam[0], 0.0f);
    EXPECT_EQ(b.fEffectParam[1], (float)(4.0 / 32));
    _tag_XEffect_Prop_Param empty = {0, 32, 0};
    EXPECT_EQ(r->SetProp(empty, 0), 2);
    h.End();
    glrig::FreeTexture(tex);
}

// GaussianBlur2: the copy framebuffer at the input size, the blur framebuffer n / r of it;
// lowering the radius from 20 to 2 takes n from 5 to 2 and makes the framebuffer again.
TEST_F(BlurFbos, GaussianBlur2RadiusChangesFramebuffer) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(64, 48));
    ASSERT_EQ(h.Create(0x10000184UL), 0);
    CXGaussianBlur2Render* r = RenderOf<CXGaussianBlur2Render>(h);
    ASSERT_NE(r, nullptr);
    glrig::Image pic = Probe(640, 480, 255);
    unsigned int tex = vyrtest::UploadImage(pic);
    h.frames.SetTexture(tex, false, 640, 480);
    h.out.lAuxParam1 = 0;
    h.Draw(100);
    EXPECT_EQ(r->GetBlurLevel(), 5);
    EXPECT_EQ(r->GetCopyFbo()->GetWidth(), 640);
    EXPECT_EQ(r->GetCopyFbo()->GetHeight(), 480);
    EXPECT_EQ(r->GetBlurFbo()->GetWidth(), 160);
    EXPECT_EQ(r->GetBlurFbo()->GetHeight(), 120);
    const unsigned int copyName = r->GetCopyFbo()->GetFboId();
    h.out.lAuxParam1 = 2;
    h.Draw(100);
    EXPECT_EQ(r->GetBlurLevel(), 2);
    EXPECT_EQ(r->GetBlurFbo()->GetWidth(), 640);
    EXPECT_EQ(r->GetBlurFbo()->GetHeight(), 480);
    EXPECT_EQ(r->GetCopyFbo()->GetFboId(), copyName) << "the copy keeps its size and names";
    _tag_XEffect_DefaultConstant block;
    CXGLFbo *blur = nullptr, *copy = nullptr;
    ASSERT_EQ(r->GetProp(&block, &blur, &copy), 0);
    EXPECT_EQ(blur, r->GetBlurFbo());
    EXPECT_EQ(copy, r->GetCopyFbo());
    EXPECT_FLOAT_EQ(block.fAssistEffParam2[0], 3.0f / 18);
    EXPECT_EQ(block.fAssistEffParam2[3], 0.0f);
    EXPECT_EQ(block.fAssistEffParam3[0], 0.0f);
    // The composite filter's calls: SetProp with a radius of its own answers the Init result.
    _tag_XEffect_Prop_Param size = {320, 240, 0};
    EXPECT_EQ(r->SetProp(size, 20L), 0);
    EXPECT_EQ(r->GetBlurFbo()->GetWidth(), 80);
    EXPECT_EQ(r->SetProp(size, 0L), 2) << "radius 0 is refused by the part itself";
    EXPECT_EQ(r->GetBlurFbo()->GetWidth(), 80) << "and changes nothing";
    h.End();
    glrig::FreeTexture(tex);
}

// GaussianBlur3: the framebuffer at the render size, steps 2s/w and 4s/h.
TEST_F(BlurFbos, GaussianBlur3FramebufferAndSteps) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(90, 60));
    h.out.lAuxParam1 = 0;
    ASSERT_EQ(h.Create(0x10000185UL), 0);
    CXGaussianBlur3Render* r = RenderOf<CXGaussianBlur3Render>(h);
    ASSERT_NE(r, nullptr);
    glrig::Image pic = Probe(200, 100, 255);
    unsigned int tex = vyrtest::UploadImage(pic);
    h.frames.SetTexture(tex, false, 200, 100);
    TraceCapture traces;
    h.Draw(100);
    EXPECT_TRUE(traces.Contains("==>CXGaussianBlur3Render::SetProp(): [0,0.500000]"));
    EXPECT_TRUE(traces.Contains("==>CXGaussianBlur3Render::RenderFilter(): finished, costTime="));
    EXPECT_EQ(r->GetFbo()->GetWidth(), 90);
    EXPECT_EQ(r->GetFbo()->GetHeight(), 60);
    _tag_XEffect_DefaultConstant b1, b2;
    CXGLFbo* fbo = nullptr;
    ASSERT_EQ(r->GetProp(&b1, &fbo, 0), 0);
    ASSERT_EQ(r->GetProp(&b2, &fbo, 1), 0);
    EXPECT_FLOAT_EQ(b1.fEffectParam[0], 1.0f / 90);
    EXPECT_EQ(b1.fEffectParam[1], 0.0f);
    EXPECT_EQ(b2.fEffectParam[0], 0.0f);
    EXPECT_FLOAT_EQ(b2.fEffectParam[1], 2.0f / 60);
    h.out.rcOutput = __tag_XRect{0, 0, 45, 30};
    h.Draw(100);
    EXPECT_EQ(r->GetFbo()->GetWidth(), 45) << "follows the render size";
    h.End();
    glrig::FreeTexture(tex);
}

// A blur whose intermediate framebuffer cannot be made draws nothing into the output (never
// black from an unbound texture) and reports the failure: RenderLayer answers 1 and traces it.
// Then a frame that fits draws again.
struct NoFramebufferCase {
    const char* name;
    Blur blur;
    long frameW;   // the width the texture frame claims (its texture is 64 x 48)
    long aux;      // lAuxParam1
    const char* trace;
};

const NoFramebufferCase kNoFramebufferCases[] = {
    {"GB_blur_too_wide", kGB, 1L << 24, 0, "==>CXGaussianBlurRender::RenderFilter(): [ERROR] no blur framebuffer, nothing drawn"},
    {"GB2_copy_too_wide", kGB2, 1L << 24, 0,
     "==>CXGaussianBlur2Render::RenderFilter(): [ERROR] no copy framebuffer, nothing drawn"},
};

TEST_F(BlurFbos, NoFramebufferDrawsNothingAndFails) {
    for (const NoFramebufferCase& c : kNoFramebufferCases) {
        FilterHarness h;
        ASSERT_TRUE(h.Begin(64, 48));
        ASSERT_EQ(h.Create(IdOf(c.blur)), 0);
        glrig::Image pic = Probe(64, 48, 255);
        unsigned int tex = vyrtest::UploadImage(pic);
        h.frames.SetTexture(tex, false, (int)c.frameW, 48);
        h.out.lAuxParam1 = c.aux;
        TraceCapture traces;
        const glrig::Image out = h.Draw(100);
        EXPECT_EQ(out.at(10, 10)[0], 51) << c.name << ": the target keeps its sentinel colour";
        EXPECT_EQ(out.at(10, 10)[3], 204) << c.name;
        EXPECT_TRUE(traces.Contains(c.trace)) << c.name;
        CXRender* r = h.Effect()->GetRender();
        _tag_XIRender_Param p = vyrtest::HarnessRenderParam(h, 64, 48);
        _tag_XIRender_LayerInfo layer{};
        layer.lOpacity = 100;
        ASSERT_EQ(r->BeginRender(&p), 0) << c.name;
        EXPECT_EQ(r->RenderLayer(&layer), XERR_FAILED) << c.name;
        EXPECT_NO_GL_ERROR();

        h.frames.SetTexture(tex, false, 64, 48);
        h.out.lAuxParam1 = 0;
        EXPECT_NE(h.Draw(100).at(10, 10)[3], 204) << c.name << ": a frame that fits is drawn";
        EXPECT_NO_GL_ERROR();
        h.End();
        glrig::FreeTexture(tex);
    }
}

// GaussianBlur3 reads lAuxParam1 signed: a negative step is out of range and draws as step 0
// (once read as unsigned, -1 made a step of about 6e17 and a picture of garbage).
TEST_F(BlurFbos, GaussianBlur3NegativeStepDrawsAsStepZero) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(80, 60));
    ASSERT_EQ(h.Create(0x10000185UL), 0);
    glrig::Image pic = Probe(80, 60, 255);
    unsigned int tex = vyrtest::UploadImage(pic);
    h.frames.SetTexture(tex, false, 80, 60);
    h.out.lAuxParam1 = 0;
    const glrig::Image zero = h.Draw(100);
    for (long aux : {-1L, -250L, (long)INT32_MIN}) {
        h.out.lAuxParam1 = aux;
        TraceCapture traces;
        EXPECT_IMAGES_NEAR("blur3_step" + std::to_string(aux), h.Draw(100), zero, 0) << aux;
        EXPECT_TRUE(traces.Contains("==>CXGaussianBlur3Render::SetProp(): [" + std::to_string(aux) + ",0.500000]"))
            << aux;
    }
    h.End();
    glrig::FreeTexture(tex);
}

// The level changes nothing in GaussianBlur and GaussianBlur2; it scales GaussianBlur3.
TEST_F(BlurFbos, Level) {
    const Blur blurs[] = {kGB, kGB2, kGB3};
    for (Blur b : blurs) {
        FilterHarness h;
        ASSERT_TRUE(h.Begin(80, 60));
        ASSERT_EQ(h.Create(IdOf(b)), 0);
        glrig::Image pic = Probe(160, 120, 255);
        unsigned int tex = vyrtest::UploadImage(pic);
        h.frames.SetTexture(tex, false, 160, 120);
        glrig::Image full = h.Draw(100), part = h.Draw(40);
        if (b == kGB3) {
            EXPECT_NEAR(part.at(40, 30)[0], full.at(40, 30)[0] * 0.4, 1.5);
            EXPECT_NEAR(part.at(40, 30)[3], 255 * 0.4, 1.5);
        } else {
            EXPECT_IMAGES_NEAR(std::string("level_") + std::to_string((int)b), part, full, 0);
        }
        h.End();
        glrig::FreeTexture(tex);
    }
}

struct Names {
    std::vector<unsigned int> fbos, textures, programs;
};

Names NamesOf(FilterHarness& h, Blur b) {
    Names n;
    COmbrixEffect* e = h.Effect();
    CXRender* base = e ? e->GetRender() : nullptr;
    if (b == kGB) {
        auto* r = dynamic_cast<CXGaussianBlurRender*>(base);
        n.fbos = {r->GetBlurFbo()->GetFboId()};
        n.textures = {r->GetBlurFbo()->GetTextureId()};
        n.programs = {r->GetProgram()->GetProgramHandler(), r->GetVerProgram()->GetProgramHandler()};
    } else if (b == kGB2) {
        auto* r = dynamic_cast<CXGaussianBlur2Render*>(base);
        n.fbos = {r->GetBlurFbo()->GetFboId(), r->GetCopyFbo()->GetFboId()};
        n.textures = {r->GetBlurFbo()->GetTextureId(), r->GetCopyFbo()->GetTextureId()};
        n.programs = {r->GetProgram()->GetProgramHandler(), r->GetVerProgram()->GetProgramHandler()};
    } else {
        auto* r = dynamic_cast<CXGaussianBlur3Render*>(base);
        n.fbos = {r->GetFbo()->GetFboId()};
        n.textures = {r->GetFbo()->GetTextureId()};
        n.programs = {r->GetProgram()->GetProgramHandler()};
    }
    return n;
}

// Destroying the effect deletes its framebuffers, their textures and its programs.
TEST_F(BlurFbos, ReleasedOnDestroy) {
    for (Blur b : {kGB, kGB2, kGB3}) {
        FilterHarness h;
        ASSERT_TRUE(h.Begin(80, 60));
        ASSERT_EQ(h.Create(IdOf(b)), 0);
        glrig::Image pic = Probe(400, 300, 255);
        unsigned int tex = vyrtest::UploadImage(pic);
        h.frames.SetTexture(tex, false, 400, 300);
        h.Draw(100);
        Names n = NamesOf(h, b);
        for (unsigned int f : n.fbos) {
            ASSERT_NE(f, 0u);
            EXPECT_TRUE(glIsFramebuffer(f));
        }
        h.Destroy(1);
        for (unsigned int f : n.fbos) EXPECT_FALSE(glIsFramebuffer(f)) << "blur " << (int)b;
        for (unsigned int t : n.textures) EXPECT_FALSE(glIsTexture(t)) << "blur " << (int)b;
        for (unsigned int p : n.programs) EXPECT_FALSE(glIsProgram(p)) << "blur " << (int)b;
        EXPECT_NO_GL_ERROR();
        h.End();
        glrig::FreeTexture(tex);
    }
}

// After a lost context the framebuffers keep their sizes but not their names: the next frame
// makes them again (never drawing into framebuffer 0 instead) and draws what it drew before.
TEST_F(BlurFbos, LostContextMakesFramebuffersAgain) {
    for (Blur b : {kGB, kGB2, kGB3}) {
        FilterHarness h;
        ASSERT_TRUE(h.Begin(80, 60));
        h.out.lAuxParam1 = 9;
        ASSERT_EQ(h.Create(IdOf(b)), 0);
        glrig::Image pic = Probe(320, 240, 255);
        unsigned int tex = vyrtest::UploadImage(pic);
        h.frames.SetTexture(tex, false, 320, 240);
        glrig::Image before = h.Draw(100);

        ASSERT_TRUE(h.LoseContext());
        h.out.lAuxParam1 = 9;  // the harness describes its new target afresh
        tex = vyrtest::UploadImage(pic);
        h.frames.SetTexture(tex, false, 320, 240);
        glrig::Image after = h.Draw(100);
        EXPECT_IMAGES_NEAR(std::string("lost_") + std::to_string((int)b), after, before, 0);
        Names n = NamesOf(h, b);
        for (unsigned int f : n.fbos) EXPECT_TRUE(f != 0 && glIsFramebuffer(f)) << "blur " << (int)b;
        // Framebuffer 0 (the pbuffer) is untouched by the intermediate passes.
        glrig::Image window = glrig::ReadPixels(0, 0, 0, 8, 8);
        bool touched = false;
        for (size_t i = 0; i < window.rgba.size(); i += 4) touched |= window.rgba[i + 2] != 0;
        EXPECT_FALSE(touched) << "an intermediate pass drew into framebuffer 0";
        EXPECT_NO_GL_ERROR();
        h.End();
        glrig::FreeTexture(tex);
    }
}

// Creation and frame traces carry the class names.
TEST_F(BlurFbos, Traces) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(64, 48));
    TraceCapture traces;
    ASSERT_EQ(h.Create(0x10000eebUL), 0);
    EXPECT_TRUE(traces.Contains("==>CXGaussianBlurRender::CreateProgramAndTable()====>"));
    EXPECT_TRUE(traces.Contains("==>CXGaussianBlurRender::CreateProgramAndTable()<===="));
    EXPECT_TRUE(traces.Contains("==>CXGaussianBlurRender::CreateGlResource(): successful"));
    glrig::Image pic = Probe(160, 120, 255);
    unsigned int tex = vyrtest::UploadImage(pic);
    h.frames.SetTexture(tex, false, 160, 120);
    h.Draw(100);
    EXPECT_TRUE(traces.Contains("==>CXGaussianBlurRender::RenderLayer()====>"));
    EXPECT_TRUE(traces.Contains("==>CXGaussianBlurRender::RenderFilter(): finished, costTime="));
    h.End();
    glrig::FreeTexture(tex);
}

}  // namespace
