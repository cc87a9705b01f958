// The full-size capture: a memory picture converted, turned and rotated in framebuffers of the
// requested size, read back, and every capture object released whatever happens.
#include "engine/render_fixture.h"

namespace rendertest {
namespace {

class CaptureTest : public RenderTest {
protected:
    // Both capture steps as the effect runs them; the bitmap or null.
    long Capture(__tag_XSize size, _tag_Ombrix_ImgData* picture, __tag_XBITMAP** out) {
        long a = render_->BigCaptureInitFBOAndBegin(size, picture);
        long b = render_->BigCaptureDeinitFBOAndEnd(out, size);
        return a ? a : b;
    }
    void ExpectNoCaptureObjects(const char* when) {
        EXPECT_EQ(0u, res_->GetCaptureFBO0()->GetFboId()) << when;
        EXPECT_EQ(0u, res_->GetCaptureFBO1()->GetFboId()) << when;
        EXPECT_EQ(0u, res_->GetYTextureIdForCapture()) << when;
        EXPECT_EQ(0u, res_->GetUVTextureIdForCapture()) << when;
    }
};

// NV21 picture of 100x100 blocks, each of one luma value and one chroma pair.
std::vector<uint8_t> BlockNV21(int w, int h) {
    std::vector<uint8_t> v((size_t)w * h * 3 / 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v[(size_t)y * w + x] = (uint8_t)(40 + ((x / 100) * 7 + (y / 100) * 23) % 180);
    uint8_t* chroma = v.data() + (size_t)w * h;
    for (int cy = 0; cy < h / 2; ++cy)
        for (int cx = 0; cx < w / 2; ++cx) {
            const int b = (cx / 50) * 3 + (cy / 50) * 5;
            chroma[2 * ((size_t)cy * (w / 2) + cx)] = (uint8_t)((b * 53) % 256);            // V
            chroma[2 * ((size_t)cy * (w / 2) + cx) + 1] = (uint8_t)(255 - (b * 29) % 256);  // U
        }
    return v;
}

// 4000 x 3000 NV21: the CPU conversion, turned by the engine's newest frame (not the renderer's
// construction defaults, not the picture's own fields), at exactly the requested size.
TEST_F(CaptureTest, FullSizeNV21MatchesCpu) {
    const int w = 4000, h = 3000;
    UseOutput(64, 64);
    ASSERT_GE(res_->GetMaxFboSide(), (long)w) << "this GL cannot hold the capture";
    const long turn = 1, angle = 180;  // the newest preview frame's angles
    engine_.SetTexture(1, false, 640, 480, nullptr, __tag_XRect{0, 0, 0, 0}, turn, angle);
    _tag_XIRender_Param p = Param();
    ASSERT_EQ(0, render_->CreateGlResource(&p));  // created, but no frame drawn yet

    std::vector<uint8_t> nv21 = BlockNV21(w, h);
    _tag_Ombrix_ImgData picture = MemoryPicture(XBMP_FMT_NV21, w, h, nv21, 3, 90);
    __tag_XBITMAP* bmp = nullptr;
    ASSERT_EQ(0, Capture(__tag_XSize{w, h}, &picture, &bmp));
    ASSERT_NE(nullptr, bmp);
    EXPECT_EQ(w, bmp->width);
    EXPECT_EQ(h, bmp->height);
    ExpectNoCaptureObjects("after the capture");

    std::vector<uint8_t> rgba((size_t)w * h * 4);
    vyrref::ConvertNV21(nv21.data(), w, h, rgba.data());
    glrig::Image expected(w, h);
    expected.rgba = vyrref::TurnPicture(rgba.data(), w, h, turn, angle, w, h);
    glrig::Image actual(w, h);
    std::memcpy(actual.rgba.data(), bmp->plane[0], actual.rgba.size());
    XBmpFree(bmp);
    // The turn stretches through an intermediate framebuffer with linear filtering: compare
    // where the source block is constant around the sampled point.
    MaskOut(expected, actual, [&](int x, int y) {
        double u, v;
        vyrref::TurnedCoord(turn, angle, (x + 0.5) / w, (y + 0.5) / h, &u, &v);
        const int sx = (int)(u * w) % 100, sy = (int)(v * h) % 100;
        return sx >= 6 && sx <= 93 && sy >= 6 && sy <= 93;
    });
    EXPECT_IMAGES_NEAR("capture_4000x3000", actual, expected, 2);
}

// Sizes over the largest framebuffer side, or below 1, are refused before anything is made and
// nothing reaches framebuffer 0 (the app's window).
TEST_F(CaptureTest, RefusedSizesDrawNothing) {
    UseOutput(64, 64);
    _tag_XIRender_Param p = Param();
    ASSERT_EQ(0, render_->CreateGlResource(&p));
    std::vector<uint8_t> nv21 = BlockNV21(64, 48);
    _tag_Ombrix_ImgData picture = MemoryPicture(XBMP_FMT_NV21, 64, 48, nv21);
    const long over = res_->GetMaxFboSide() + 1;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
    glClear(GL_COLOR_BUFFER_BIT);
    const glrig::Image sentinel = glrig::ReadPixels(0, 0, 0, glrig::kPbufferSize, glrig::kPbufferSize);

    const __tag_XSize sizes[] = {{over, 100}, {100, over}, {0, 100}, {100, -3}};
    for (const __tag_XSize& s : sizes) {
        __tag_XBITMAP* bmp = nullptr;
        EXPECT_EQ(XERR_INVALID_PARAM, render_->BigCaptureInitFBOAndBegin(s, &picture));
        EXPECT_NE(0, render_->BigCaptureDeinitFBOAndEnd(&bmp, s)) << "a failed capture reports its failure";
        EXPECT_EQ(nullptr, bmp);
        ExpectNoCaptureObjects("after a refused size");
    }
    EXPECT_IMAGES_NEAR("pbuffer_sentinel", glrig::ReadPixels(0, 0, 0, glrig::kPbufferSize, glrig::kPbufferSize),
                       sentinel, 0)
        << "framebuffer 0 untouched";

    // A picture whose data is short of its size is refused too.
    _tag_Ombrix_ImgData shortPicture = picture;
    shortPicture.lDataSize = 64 * 48;
    __tag_XBITMAP* bmp = nullptr;
    EXPECT_NE(0, Capture(__tag_XSize{64, 48}, &shortPicture, &bmp));
    EXPECT_EQ(nullptr, bmp);
    ExpectNoCaptureObjects("after a short picture");
    EXPECT_EQ(XERR_INVALID_PARAM, render_->BigCaptureDeinitFBOAndEnd(nullptr, __tag_XSize{64, 48}));
}

// Twenty captures in a row leave no framebuffer or texture behind.
TEST_F(CaptureTest, TwentyCapturesLeaveNothingBehind) {
    UseOutput(64, 64);
    _tag_XIRender_Param p = Param();
    ASSERT_EQ(0, render_->CreateGlResource(&p));
    std::vector<uint8_t> nv21 = BlockNV21(320, 240);
    _tag_Ombrix_ImgData picture = MemoryPicture(XBMP_FMT_NV21, 320, 240, nv21);
    for (int i = 0; i < 20; ++i) {
        const __tag_XSize size = {320, 240};
        ASSERT_EQ(0, render_->BigCaptureInitFBOAndBegin(size, &picture)) << i;
        const GLuint names[] = {res_->GetCaptureFBO0()->GetFboId(), res_->GetCaptureFBO1()->GetFboId()};
        const GLuint textures[] = {res_->GetCaptureFBO0()->GetTextureId(), res_->GetCaptureFBO1()->GetTextureId(),
                                   res_->GetYTextureIdForCapture(), res_->GetUVTextureIdForCapture()};
        __tag_XBITMAP* bmp = nullptr;
        ASSERT_EQ(0, render_->BigCaptureDeinitFBOAndEnd(&bmp, size)) << i;
        ASSERT_NE(nullptr, bmp);
        XBmpFree(bmp);
        for (GLuint n : names) EXPECT_FALSE(glIsFramebuffer(n)) << "capture " << i << " framebuffer " << n;
        for (GLuint t : textures) EXPECT_FALSE(glIsTexture(t)) << "capture " << i << " texture " << t;
        ExpectNoCaptureObjects("between captures");
    }
}

}  // namespace
}  // namespace rendertest
