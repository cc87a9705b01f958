// Shared GL resources and the renderer's lifecycle: creation, framebuffer storage, bad
// parameters, the lost context, texture images; and the CPU oracle's own fixed points.
#include <unistd.h>

#include "engine/render_fixture.h"
#include "gltoolkit/xglprogram.h"
#include "gltoolkit/xgltexture.h"
#include "support/tracecapture.h"
#include "tools/common/xpngwriter.h"

namespace rendertest {
namespace {

// ------------------------------------------------------------------ the CPU oracle

TEST(CpuReference, FixedPoints) {
    uint8_t rgb[3];
    vyrref::NV12Pixel(16, 128, 128, rgb);
    EXPECT_LE(rgb[0] + rgb[1] + rgb[2], 1) << "video-range black";
    vyrref::NV12Pixel(235, 128, 128, rgb);
    EXPECT_NEAR(255, rgb[1], 1) << "video-range white";
    // The same luma 16 that NV12Pixel takes to black stays near 16 here: the two conversions use
    // different luma ranges, so an expected picture must be made with the function of its own
    // format.
    vyrref::NV21Pixel(16, 128, 128, rgb);
    EXPECT_NEAR(16, rgb[0], 1);
    EXPECT_NEAR(16, rgb[2], 1);
    vyrref::NV21Pixel(128, 255, 0, rgb);  // V high, U low: red up, blue clamped to 0
    EXPECT_EQ(255, rgb[0]);
    EXPECT_EQ(0, rgb[2]);
    const uint8_t bgra[4] = {1, 2, 3, 4};
    uint8_t rgba[4];
    // Bytes 0 and 2 change places and alpha stays, so {1, 2, 3, 4} becomes {3, 2, 1, 4}. The swap
    // is its own inverse, which lets later tests make BGRA input from an RGBA picture with this
    // same function.
    vyrref::ConvertBGRA(bgra, 1, 1, rgba);
    EXPECT_EQ(3, rgba[0]);
    EXPECT_EQ(1, rgba[2]);
    EXPECT_EQ(4, rgba[3]);
}

TEST(CpuReference, TurnCompositions) {
    // Turn code 2 with angle 90 is angle 180 alone; turn code 1 is 270 mirrored.
    for (double x : {0.1, 0.7})
        for (double y : {0.2, 0.9}) {
            double u1, v1, u2, v2;
            vyrref::TurnedCoord(2, 90, x, y, &u1, &v1);
            vyrref::TurnedCoord(0, 180, x, y, &u2, &v2);
            EXPECT_DOUBLE_EQ(u1, u2);
            EXPECT_DOUBLE_EQ(v1, v2);
            // An angle that is no multiple of 90 counts as no turn: (0.1, 0.2) comes back as it
            // went in.
            vyrref::TurnedCoord(0, 45, x, y, &u1, &v1);
            EXPECT_DOUBLE_EQ(x, u1);
            EXPECT_DOUBLE_EQ(y, v1);
        }
    double u, v;
    // The sum above comes to 180 whichever way round the quarter turns go; this corner pins the
    // direction of turn code 2.
    vyrref::TurnedCoord(2, 0, 0.0, 1.0, &u, &v);  // top-left shows the source's top-right
    EXPECT_DOUBLE_EQ(1.0, u);
    EXPECT_DOUBLE_EQ(1.0, v);
}

// ------------------------------------------------------------------ shared resources

class ResourceTest : public glrig::GLTest {};

TEST_F(ResourceTest, CreateWithoutSizeThenEnsure) {
    CXRenderResource res;
    ASSERT_EQ(0, res.CreateGlResource(__tag_XSize{0, 0}));
    EXPECT_NE(0u, res.GetQuadProgramExt()->GetProgramHandler());
    EXPECT_NE(0u, res.GetRGBA2RGBAProgram()->GetProgramHandler());
    EXPECT_NE(0u, res.GetYTextureId());
    EXPECT_NE(0u, res.GetUVTextureId());
    EXPECT_EQ(0u, res.GetBGFBO()->GetFboId()) << "no storage without a size";
    const unsigned int ext = res.GetQuadProgramExt()->GetProgramHandler();
    // The size differs from the first call on purpose: had the second call taken it, the
    // background framebuffer would now have a name.
    EXPECT_EQ(0, res.CreateGlResource(__tag_XSize{8, 8})) << "ready: warning, no change";
    EXPECT_EQ(ext, res.GetQuadProgramExt()->GetProgramHandler());
    EXPECT_EQ(0u, res.GetBGFBO()->GetFboId());

    ASSERT_EQ(0, res.EnsureSharedFboSize(__tag_XSize{1080, 1920}));
    for (CXGLFbo* f : {res.GetBGFBO(), res.GetTempFBO1()}) {
        EXPECT_NE(0u, f->GetFboId());
        EXPECT_EQ(1080, f->GetWidth());
        EXPECT_EQ(1920, f->GetHeight());
    }
    EXPECT_EQ(0u, res.GetTempFBO0()->GetFboId()) << "the scratch framebuffer holds no storage until asked for";
    ASSERT_EQ(0, res.EnsureTempFBO0Size(__tag_XSize{1080, 1920}));
    EXPECT_NE(0u, res.GetTempFBO0()->GetFboId());
    EXPECT_EQ(XERR_INVALID_PARAM, res.EnsureTempFBO0Size(__tag_XSize{0, 1920}));
    // TempFBO0 has storage by now, so a change of the shared size has to carry it along; left at
    // 1080 x 1920 it would no longer match the framebuffers it is used with.
    ASSERT_EQ(0, res.EnsureSharedFboSize(__tag_XSize{720, 1280}));
    EXPECT_EQ(720, res.GetTempFBO0()->GetWidth()) << "once used, it follows the render size";
    ASSERT_EQ(0, res.EnsureSharedFboSize(__tag_XSize{1080, 1920}));
    EXPECT_EQ(1080, res.GetRenderSize().lWidth);
    const unsigned int bg = res.GetBGFBO()->GetFboId();
    EXPECT_EQ(0, res.EnsureSharedFboSize(__tag_XSize{1080, 1920}));
    EXPECT_EQ(bg, res.GetBGFBO()->GetFboId()) << "same size: nothing re-made";

    // One above the limit is the smallest side that must be refused. The render size is checked
    // afterwards because a refusal that had already recorded the new size would leave it at odds
    // with the storage.
    const long over = res.GetMaxFboSide() + 1;
    EXPECT_EQ(XERR_INVALID_PARAM, res.EnsureSharedFboSize(__tag_XSize{0, 5}));
    EXPECT_EQ(XERR_INVALID_PARAM, res.EnsureSharedFboSize(__tag_XSize{over, 5}));
    EXPECT_EQ(1080, res.GetRenderSize().lWidth) << "a refused size records nothing";
    EXPECT_EQ((long)CXGLFbo::GetSupportMaxFboSize(), res.GetSupportMaxFboSize());
    EXPECT_LE(res.GetMaxFboSide(), res.GetSupportMaxFboSize());

    EXPECT_EQ(0, res.DeinitCaptureResource()) << "without a capture: nothing";
    EXPECT_EQ(XERR_INVALID_PARAM, res.InitCaptureResource(__tag_XSize{over, 10}));
    EXPECT_EQ(0u, res.GetCaptureFBO0()->GetFboId());

    // bg and ext were read beforehand, as the names are needed to ask GL whether the objects
    // themselves are gone and not merely forgotten.
    res.DestroyGlResource();
    EXPECT_FALSE(glIsFramebuffer(bg));
    EXPECT_FALSE(glIsProgram(ext));
    EXPECT_EQ(0, res.GetRenderSize().lWidth);
}

// The shared resources' creation traces: success with the framebuffer size, then the warning
// when they are ready already.
TEST_F(ResourceTest, CreationTraces) {
    TraceCapture trace;
    CXRenderResource res;
    ASSERT_EQ(0, res.CreateGlResource(__tag_XSize{8, 6}));
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>CXRenderResource::CreateGlResource(): successful, renderFBOSize=(8, 6)\n"))
        << trace.All();
    // This has to be checked between the two calls, since the second one does write the warning.
    EXPECT_FALSE(trace.Contains("GL resource is ready!"));
    ASSERT_EQ(0, res.CreateGlResource(__tag_XSize{8, 6}));
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>CXRenderResource::CreateGlResource(): [WARNING] GL resource is ready!\n"))
        << trace.All();
    res.DestroyGlResource();
}

// ------------------------------------------------------------------ renderer lifecycle

class LifecycleTest : public RenderTest {};

// The renderer's creation traces: success with the render size and the time taken (its own
// spelling, "costtime = "), then the warning when it is ready already.
TEST_F(LifecycleTest, CreationTraces) {
    // Wider than high, so the order shows: Param() passes 16 as the short side and 24 as the long
    // one, yet the trace must read (24, 16), width first. The expected text stops before the time,
    // which varies from run to run.
    UseOutput(24, 16);
    TraceCapture trace;
    _tag_XIRender_Param p = Param();
    ASSERT_EQ(0, render_->CreateGlResource(&p));
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>CXRender::CreateGlResource(): successful, renderFBOSize=(24, 16), costtime = "))
        << trace.All();
    EXPECT_FALSE(trace.Contains("CXRender::CreateGlResource(): [WARNING]"));
    ASSERT_EQ(0, render_->CreateGlResource(&p));
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>CXRender::CreateGlResource(): [WARNING] GL resource is ready!\n"))
        << trace.All();
}

TEST_F(LifecycleTest, BadParameterRecords) {
    UseOutput(8, 8);
    _tag_XIRender_Param p = Param();
    // The lock callback is still there. A renderer that locked first and noticed the gap later
    // could not give the frame back, and the engine's mutex would stay held; hence the check that
    // locks is still 0.
    p.fnUnlockCameraImgData = nullptr;
    EXPECT_EQ(XERR_INVALID_PARAM, render_->BeginRender(&p));
    EXPECT_EQ(0, engine_.locks) << "nothing locked";
    EXPECT_EQ(XERR_INVALID_PARAM, render_->BeginRender(nullptr));
    // A fresh record restores the unlock callback, so the absent shared resources are the one
    // reason left to refuse.
    p = Param();
    p.pRenderResource = nullptr;
    EXPECT_EQ(XERR_INVALID_PARAM, render_->CreateGlResource(&p));
    EXPECT_EQ(XERR_INVALID_PARAM, render_->RenderLayer(nullptr));
}

// Render sizes of 0 or over the largest framebuffer side are refused before anything is made.
TEST_F(LifecycleTest, BadRenderSizeRefused) {
    // The framebuffer is a valid 8 x 8, but the output rectangle is 0 wide: the render size is
    // taken from the rectangle. The frame set below is complete too, so nothing but the size can
    // cause the refusal.
    UseOutput(8, 8, __tag_XRect{0, 0, 0, 8});
    std::vector<uint8_t> frame(8 * 8 * 3 / 2, 100);
    engine_.SetMemory(XBMP_FMT_NV21, 8, 8, frame, 0, 0);
    _tag_XIRender_Param p = Param();
    EXPECT_EQ(XERR_BAD_STATE, render_->BeginRender(&p));
    EXPECT_EQ(0u, res_->GetBGFBO()->GetFboId());
    // p points at outDesc_, so the new rectangle reaches BeginRender without building the record
    // again.
    outDesc_.rcOutput = __tag_XRect{0, 0, res_->GetMaxFboSide() + 1, 8};
    EXPECT_EQ(XERR_BAD_STATE, render_->BeginRender(&p));
    EXPECT_EQ(0u, res_->GetBGFBO()->GetFboId());
    // Neither attempt got as far as the camera frame: the size is judged before the lock is taken.
    EXPECT_EQ(0, engine_.locks);
}

// A lost context: the test's own objects in the new context reuse the old names; the
// resources and the renderer forget theirs without deleting, are re-created, and draw right.
TEST_F(LifecycleTest, LostContextRecovers) {
    const int s = 16;
    const glrig::Image a = Quadrants(s);
    GLuint texA = glrig::MakeTexture2D(s, s, a.rgba.data());
    UseOutput(s, s);
    engine_.SetTexture(texA, false, s, s, nullptr, __tag_XRect{0, 0, 0, 0}, 0, 0);
    ASSERT_EQ(0, Frame());
    std::vector<uint8_t> nv21(s * s * 3 / 2, 128);
    engine_.SetMemory(XBMP_FMT_NV21, s, s, nv21, 0, 0);
    ASSERT_EQ(0, Frame());  // the shared framebuffers now have storage
    const GLuint oldBg = res_->GetBGFBO()->GetTextureId();

    // Without this, the next UseOutput would free the old framebuffer by name, and in the new
    // context that name may belong to one of the objects made below.
    out_ = glrig::Fbo{};  // its names die with the context
    ASSERT_TRUE(glrig::LoseContext());
    // The test's objects, made first in the new context, take the lowest names again.
    glrig::Image b(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            uint8_t* px = b.at(x, y);
            // Steps of 16 over 16 pixels run from 0 to 240, so they fit a byte and no two pixels
            // are alike; a shifted or turned result cannot pass for the right one.
            px[0] = (uint8_t)(x * 16);
            px[1] = (uint8_t)(y * 16);
            px[2] = 77;
            px[3] = 255;
        }
    std::vector<GLuint> mine;
    GLuint reused = 0;
    // Textures are made until one receives the name the background texture had before the loss.
    // The bound ends the loop on a GL that does not reuse names, and the assertion after it then
    // reports that.
    while (!reused && mine.size() < 4096) {
        mine.push_back(glrig::MakeTexture2D(s, s, b.rgba.data()));
        if (mine.back() == oldBg) reused = mine.back();
    }
    ASSERT_NE(0u, reused) << "the new context hands out the old names";
    UseOutput(s, s);

    // The old names must be dropped, not deleted: deleting oldBg here would destroy the test's own
    // texture, which now has that name.
    res_->ResetGlResource();
    render_->ResetGlResource();
    EXPECT_EQ(0u, res_->GetBGFBO()->GetFboId());
    for (GLuint t : mine) EXPECT_TRUE(glIsTexture(t)) << "forgetting deletes nothing";

    // The shared resources are created again by hand, while the renderer's own come back with the
    // next Frame(), just as they were first made at the start of the test.
    ASSERT_EQ(0, res_->CreateGlResource(__tag_XSize{0, 0}));
    // ConvertBGRA is used backwards here: the RGBA pixel (16, 32, 77, 255) is stored as 77, 32,
    // 16, 255, and the renderer's conversion restores it. The swap loses nothing, so the
    // comparison allows no difference.
    engine_.SetMemory(XBMP_FMT_BGRA32, s, s, [&] {
        std::vector<uint8_t> v(b.rgba.size());
        vyrref::ConvertBGRA(b.rgba.data(), s, s, v.data());
        return v;
    }(), 0, 0);
    ASSERT_EQ(0, Frame());
    EXPECT_NE(0u, res_->GetBGFBO()->GetFboId()) << "storage made again after the loss";
    EXPECT_IMAGES_NEAR("after_loss_memory", Output(), b, 0);

    // These are sampled after the memory frame on purpose. Had the renderer kept drawing into the
    // old background name, that frame would have overwritten the reused texture.
    for (GLuint t : {mine.front(), reused}) {
        engine_.SetTexture(t, false, s, s, nullptr, __tag_XRect{0, 0, 0, 0}, 0, 0);
        ASSERT_EQ(0, Frame());
        EXPECT_IMAGES_NEAR("after_loss_texture_" + std::to_string(t), Output(), b, 0) << "still alive, unchanged";
    }
    for (GLuint t : mine) ASSERT_TRUE(glIsTexture(t)) << t;
    for (GLuint& t : mine) glrig::FreeTexture(t);
}

// A renderer that exposes the protected parts its templates use.
class ProbeRender : public CXRender {
public:
    CXGLTexture* Texture(int i) const { return m_pTextures[i]; }
    char* ShaderBuffer() { return GetShaderSourceBuffer(); }
    // Looks at the pointer itself, because ShaderBuffer() would allocate the buffer and so spoil
    // the question.
    bool HasShaderBuffer() const { return m_pszShaderSource != nullptr; }
    void OptIn() { SetFillBgFboForTextureFrame(1); }
    long Source(_tag_Ombrix_InputTexture* t) const { return GetFrameSource(t); }
};

TEST_F(LifecycleTest, TextureImagesThroughTheLoader) {
    const std::string dir = glrig::TestOutputDir();
    const std::string f1 = dir + "/render_img1.png", f2 = dir + "/render_img2.png";
    // One buffer of 8 x 4 RGBA pixels serves both files; the second takes a 4 x 2 corner of it
    // with the same 32-byte rows. The different sizes show later which image landed in which slot.
    std::vector<uint8_t> px(8 * 4 * 4, 200);
    ASSERT_TRUE(XPngWriter_SaveRGBA8(f1.c_str(), px.data(), 8, 4, 8 * 4));
    ASSERT_TRUE(XPngWriter_SaveRGBA8(f2.c_str(), px.data(), 4, 2, 8 * 4));

    ProbeRender* r = new ProbeRender;
    long idx = -1;
    ASSERT_EQ(0, r->AddTextureImg(f1.c_str(), &idx));
    EXPECT_EQ(0, idx);
    ASSERT_EQ(0, r->AddTextureImg(f2.c_str(), &idx));
    EXPECT_EQ(1, idx);
    EXPECT_EQ(2, r->GetTextureImgCount());
    EXPECT_EQ(XERR_INVALID_PARAM, r->AddTextureImg(nullptr, &idx));

    UseOutput(8, 8);
    _tag_XIRender_Param p = Param();
    ASSERT_EQ(0, r->CreateGlResource(&p));
    ASSERT_NE(nullptr, r->Texture(0));
    EXPECT_EQ(8, r->Texture(0)->GetWidth());
    EXPECT_EQ(2, r->Texture(1)->GetHeight());
    const GLuint t0 = r->Texture(0)->GetTextureId();

    // The textures go but the file names and the count stay, so CreateAllTexture can load the
    // images again. The files must therefore remain on disk until the end of the test.
    r->DestroyAllTexture();
    EXPECT_EQ(nullptr, r->Texture(0)) << "no freed object left in a slot";
    EXPECT_FALSE(glIsTexture(t0));
    EXPECT_EQ(2, r->GetTextureImgCount());
    ASSERT_EQ(0, r->CreateAllTexture());
    EXPECT_NE(nullptr, r->Texture(1));

    EXPECT_FALSE(r->HasShaderBuffer()) << "allocated when first needed";
    char* buf = r->ShaderBuffer();
    ASSERT_NE(nullptr, buf);
    // The last byte is zero, so a source that fills the rest of the buffer still ends as a C
    // string.
    EXPECT_EQ(0, buf[XRENDER_SHADER_BUF_SIZE - 1]);

    r->DestroyGlResource();
    delete r;  // frees the file names (ASan's leak check watches)
    unlink(f1.c_str());
    unlink(f2.c_str());
}

TEST_F(LifecycleTest, MissingImageFailsCreation) {
    ProbeRender r;
    // Adding an image records its name without opening the file, so a missing one is noticed when
    // the GL resources are created. The index pointer may be null.
    ASSERT_EQ(0, r.AddTextureImg("/nonexistent/render_missing.png", nullptr));
    UseOutput(8, 8);
    _tag_XIRender_Param p = Param();
    EXPECT_EQ(XERR_NO_MEMORY, r.CreateGlResource(&p));
    EXPECT_EQ(nullptr, r.Texture(0));
    // Destroying must also work after a creation that stopped part way, with an empty texture
    // slot.
    r.DestroyGlResource();
}

TEST_F(LifecycleTest, TwoHundredFiftySeventhImageRefused) {
    ProbeRender r;
    // The same name is added over and over: duplicates are not merged, and each takes a slot. No
    // such file is needed, as nothing is loaded here.
    for (int i = 0; i < XRENDER_MAX_TEXTURE_IMG; ++i) ASSERT_EQ(0, r.AddTextureImg("x.png", nullptr));
    long idx = -1;
    EXPECT_EQ(XERR_NO_MEMORY, r.AddTextureImg("x.png", &idx));
    // A refused image leaves the caller's index as it was.
    EXPECT_EQ(-1, idx);
    EXPECT_EQ(XRENDER_MAX_TEXTURE_IMG, r.GetTextureImgCount());
}

// The opt-in: texture frames drawn into the background framebuffer, unturned, so a renderer
// that samples it sees the newest frame whatever its kind.
TEST_F(LifecycleTest, OptInFillsBackgroundForTextureFrames) {
    const int s = 16;
    const glrig::Image a = Quadrants(s);
    GLuint tex = glrig::MakeTexture2D(s, s, a.rgba.data());
    UseOutput(s, s);
    ProbeRender r;
    r.OptIn();
    // Code 2 with 90 makes 180, so the two pictures must differ: the background keeps red at the
    // bottom left, while the output shows there the source's top right, yellow. A turn made too
    // early, or made twice, would be seen.
    engine_.SetTexture(tex, false, s, s, nullptr, __tag_XRect{0, 0, 0, 0}, 2, 90);
    ASSERT_EQ(0, Frame(&r));
    _tag_Ombrix_InputTexture src{};
    ASSERT_EQ(0, r.Source(&src));
    EXPECT_EQ((long)res_->GetBGFBO()->GetTextureId(), src.lTextureId);
    EXPECT_EQ(1.0f, src.fTexMatrix[0]);
    EXPECT_EQ(1.0f, src.fTexMatrix[15]);
    EXPECT_IMAGES_NEAR("optin_bg", glrig::ReadPixels(res_->GetBGFBO()->GetFboId(), 0, 0, s, s), a, 0)
        << "the frame, unturned";
    EXPECT_IMAGES_NEAR("optin_out", Output(), ExpectedPass(a, 2, 90, nullptr, 1.0, 0.0, s, s), 0);

    // Without the opt-in the background framebuffer keeps what it had and the source is the texture.
    ProbeRender plain;
    // This renderer shares the resources and the frame with the one before; the opt-in is the one
    // difference.
    ASSERT_EQ(0, Frame(&plain));
    ASSERT_EQ(0, plain.Source(&src));
    EXPECT_EQ((long)tex, src.lTextureId);
    r.DestroyGlResource();
    plain.DestroyGlResource();
    glrig::FreeTexture(tex);
}

// The video-record copy: the last memory frame turned into TempFBO1, then into the output
// framebuffer with no further turn. A frame alone costs no pass into TempFBO1: the turn is made
// when the record asks for it.
TEST_F(LifecycleTest, VideoRecordCopiesTurnedMemoryFrame) {
    const int s = 16;
    const glrig::Image a = Quadrants(s);
    std::vector<uint8_t> bgra(a.rgba.size());
    vyrref::ConvertBGRA(a.rgba.data(), s, s, bgra.data());
    UseOutput(s, s);
    engine_.SetMemory(XBMP_FMT_BGRA32, s, s, bgra, 2, 90);
    ASSERT_EQ(0, Frame());
    // The name is read after a first frame, since TempFBO1 has no storage before that.
    const GLuint temp1 = res_->GetTempFBO1()->GetFboId();
    glBindFramebuffer(GL_FRAMEBUFFER, temp1);
    glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_EQ(0, Frame());
    // The clear value 0.2 is stored as 0.2 x 255 = 51. The picture's channels are all 0 or 255, so
    // a pass drawn by the second frame could not leave 51 behind.
    EXPECT_EQ(51, glrig::ReadPixels(temp1, 0, 0, s, s).at(3, 3)[0]) << "no pass into TempFBO1 per frame";
    // The frame has already drawn its picture here. Clearing it makes sure that what is compared
    // comes from the record, which must also bind the output itself, as framebuffer 0 is bound
    // when it starts.
    glBindFramebuffer(GL_FRAMEBUFFER, out_.fbo);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_EQ(0, render_->VideoRecordRender());
    // With the turn code alone the top left shows the source's top right, yellow; the frame's full
    // 180 turn would have put the bottom right there, green.
    EXPECT_IMAGES_NEAR("video_record", Output(), ExpectedPass(a, 2, 0, nullptr, 1.0, 0.0, s, s), 0)
        << "turn code only: the device angle is the output pass's";
}

// The RGB dump of the bound framebuffer comes out top row first.
TEST_F(LifecycleTest, DumpToBitmapTopRowFirst) {
    const int s = 8;
    const glrig::Image a = Quadrants(s);
    GLuint tex = glrig::MakeTexture2D(s, s, a.rgba.data());
    UseOutput(s, s);
    engine_.SetTexture(tex, false, s, s, nullptr, __tag_XRect{0, 0, 0, 0}, 0, 0);
    ASSERT_EQ(0, Frame());
    // Dump reads whichever framebuffer is bound, so the output has to be bound first.
    glBindFramebuffer(GL_FRAMEBUFFER, out_.fbo);
    __tag_XBITMAP* bmp = nullptr;
    ASSERT_EQ(0, render_->Dump(&bmp));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_NE(nullptr, bmp);
    EXPECT_EQ(XBMP_FMT_RGB24, bmp->format);
    const uint8_t* topLeft = bmp->plane[0];
    EXPECT_EQ(0, topLeft[0]);
    EXPECT_EQ(0, topLeft[1]);
    EXPECT_EQ(255, topLeft[2]) << "top-left quadrant is blue";
    // GL reads the bottom row first, so the dump has to flip the rows: the picture's bottom row is
    // expected at index 7. The step is the bitmap's pitch, since a row of 8 x 3 bytes may be
    // padded.
    const uint8_t* bottomLeft = bmp->plane[0] + (size_t)(s - 1) * bmp->pitch[0];
    EXPECT_EQ(255, bottomLeft[0]) << "bottom-left quadrant is red";
    XBmpFree(bmp);
    glrig::FreeTexture(tex);
}

}  // namespace
}  // namespace rendertest
