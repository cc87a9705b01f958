// Texture frames through the pass-through renderer: turns, angles, texture matrix, valid
// rectangle, destination rectangle; frame-kind switches; read-back of the output.
#include "engine/render_fixture.h"

namespace rendertest {
namespace {

constexpr int kSide = 32;

class TextureFrameTest : public RenderTest {};

// Every turn code with every device angle, as a 2-D and as an external texture. Output and
// source are the same square size, so every output pixel samples a texel centre: exact match.
TEST_F(TextureFrameTest, TurnCodesTimesDeviceAngles) {
    const glrig::Image src = Quadrants(kSide);
    GLuint tex2d = glrig::MakeTexture2D(kSide, kSide, src.rgba.data());
    glrig::ExternalTexture ext = glrig::MakeExternalTexture(kSide, kSide, src.rgba.data());
    UseOutput(kSide, kSide);
    const long turns[] = {0, 1, 2, 3, 4};
    const long angles[] = {0, 90, 180, 270, 45};  // 45: no turn by the angle, still drawn
    for (int kind = 0; kind < 2; ++kind) {
        if (kind == 1 && ext.tex == 0) {
            ADD_FAILURE() << "no external texture on this GL: the OES cases did not run";
            continue;
        }
        for (long turn : turns)
            for (long angle : angles) {
                const std::string name = std::string(kind ? "oes" : "2d") + "_turn" + std::to_string(turn) +
                                         "_angle" + std::to_string(angle);
                engine_.SetTexture(kind ? ext.tex : tex2d, kind == 1, kSide, kSide, nullptr,
                                   __tag_XRect{0, 0, kSide, kSide}, turn, angle);
                ASSERT_EQ(0, Frame()) << name;
                EXPECT_EQ(XRENDER_FRAMEKIND_TEXTURE, render_->GetFrameKind());
                const glrig::Image expected = ExpectedPass(src, turn, angle, nullptr, 1.0, 0.0, kSide, kSide);
                EXPECT_IMAGES_NEAR(name, Output(), expected, 0) << "turn code then device angle, once";
            }
    }
    glrig::FreeTexture(tex2d);
    glrig::FreeExternalTexture(ext);
}

// The frame's texture matrix is applied to the coordinates (a camera's vertical flip), after
// the turn of the corners.
TEST_F(TextureFrameTest, FlipMatrixIsApplied) {
    const glrig::Image src = Quadrants(kSide);
    GLuint tex = glrig::MakeTexture2D(kSide, kSide, src.rgba.data());
    UseOutput(kSide, kSide);
    const float flip[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};  // v -> 1 - v
    for (long turn : {0L, 2L}) {
        engine_.SetTexture(tex, false, kSide, kSide, flip, __tag_XRect{0, 0, 0, 0}, turn, 0);
        ASSERT_EQ(0, Frame());
        EXPECT_IMAGES_NEAR("flip_turn" + std::to_string(turn), Output(),
                           ExpectedPass(src, turn, 0, flip, 1.0, 0.0, kSide, kSide), 0);
    }
    glrig::FreeTexture(tex);
}

// The pass-through level: the shared pass-through program outputs its sample unchanged, so a
// level below 100 draws the picture as it is; the pass hands the level / 100 as "fCoverOpacity",
// which a probe program put in its place writes out (both frame kinds).
TEST_F(TextureFrameTest, PassThroughLevelIsHandedAsCoverOpacity) {
    const glrig::Image src = Quadrants(kSide);
    GLuint tex = glrig::MakeTexture2D(kSide, kSide, src.rgba.data());
    UseOutput(kSide, kSide);
    outDesc_.lOpacity = 40;
    engine_.SetTexture(tex, false, kSide, kSide, nullptr, __tag_XRect{0, 0, kSide, kSide}, 0, 0);
    ASSERT_EQ(0, Frame());
    EXPECT_IMAGES_NEAR("level40_unchanged", Output(), src, 0) << "the pass-through program has no level";

    static const char* kProbeVS =
        "attribute vec4 vPosition;\n"
        "attribute vec4 vTexcoord0;\n"
        "void main() { gl_Position = vPosition; }\n";
    static const char* kProbeFS =
        "precision mediump float;\n"
        "uniform float fCoverOpacity;\n"
        "void main() { gl_FragColor = vec4(fCoverOpacity, 1.0 - fCoverOpacity, 0.0, 1.0); }\n";
    CXGLProgram* program = res_->GetQuadProgramExt();
    program->Deinit(1);
    ASSERT_EQ(program->Init(kProbeVS, kProbeFS), 0);
    std::vector<uint8_t> bgra((size_t)kSide * kSide * 4, 200);
    for (int kind = 0; kind < 2; ++kind) {
        for (long level : {0L, 40L, 73L, 100L}) {
            SCOPED_TRACE(std::string(kind ? "memory" : "texture") + " frame, level " + std::to_string(level));
            if (kind == 0) {
                engine_.SetTexture(tex, false, kSide, kSide, nullptr, __tag_XRect{0, 0, kSide, kSide}, 0, 0);
            } else {
                engine_.SetMemory(XBMP_FMT_BGRA32, kSide, kSide, bgra, 0, 0);
            }
            outDesc_.lOpacity = level;
            ASSERT_EQ(0, Frame());
            glrig::Image want(kSide, kSide);
            const int v = (int)std::lround(level / 100.0 * 255.0);
            want.Fill((uint8_t)v, (uint8_t)(255 - v), 0, 255);
            // 1 level: the float written by the shader is rounded to 8 bits by the framebuffer.
            EXPECT_IMAGES_NEAR("probe_level" + std::to_string(level) + (kind ? "_mem" : "_tex"), Output(), want, 1);
        }
    }
    glrig::FreeTexture(tex);
}

// The valid rectangle selects rows: top 8 and bottom 24 of 32 show rows 8..23 over the whole
// output (the pass reads only its top and bottom).
TEST_F(TextureFrameTest, ValidRectangleCropsRows) {
    glrig::Image src(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = src.at(x, y);
            p[0] = (uint8_t)(y * 8);
            p[1] = (uint8_t)(x * 8);
            p[2] = 100;
            p[3] = 255;
        }
    GLuint tex = glrig::MakeTexture2D(kSide, kSide, src.rgba.data());
    UseOutput(kSide, kSide);
    engine_.SetTexture(tex, false, kSide, kSide, nullptr, __tag_XRect{0, 8, kSide, 24}, 0, 0);
    ASSERT_EQ(0, Frame());
    // Rectangle rows are counted from the top: v from (32 - 8) / 32 down to (32 - 24) / 32.
    EXPECT_IMAGES_NEAR("valid_rect", Output(), ExpectedPass(src, 0, 0, nullptr, 0.75, 0.25, kSide, kSide), 0);
    glrig::FreeTexture(tex);
}

// An output rectangle of a quarter draws the top-left quarter and leaves the rest untouched.
TEST_F(TextureFrameTest, DestinationRectangleQuarter) {
    const glrig::Image src = Quadrants(kSide);
    GLuint tex = glrig::MakeTexture2D(kSide, kSide, src.rgba.data());
    UseOutput(2 * kSide, 2 * kSide, __tag_XRect{0, 0, kSide, kSide});
    engine_.SetTexture(tex, false, kSide, kSide, nullptr, __tag_XRect{0, 0, 0, 0}, 0, 0);
    ASSERT_EQ(0, Frame());
    EXPECT_EQ(kSide, render_->GetRenderSize().lWidth);
    glrig::Image expected(2 * kSide, 2 * kSide);  // the rig clears to 0, 0, 0, 0
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) std::copy(src.at(x, y), src.at(x, y) + 4, expected.at(x, y + kSide));
    EXPECT_IMAGES_NEAR("quarter", Output(), expected, 0) << "top-left quarter only";
    glrig::FreeTexture(tex);
}

// Texture, then NV21, then another texture: each output shows its own frame.
TEST_F(TextureFrameTest, FrameKindSwitchesEveryFrame) {
    const glrig::Image a = Quadrants(kSide);
    glrig::Image b(kSide, kSide);
    b.Fill(10, 200, 30, 255);
    GLuint texA = glrig::MakeTexture2D(kSide, kSide, a.rgba.data());
    GLuint texB = glrig::MakeTexture2D(kSide, kSide, b.rgba.data());
    UseOutput(kSide, kSide);

    engine_.SetTexture(texA, false, kSide, kSide, nullptr, __tag_XRect{0, 0, 0, 0}, 0, 0);
    ASSERT_EQ(0, Frame());
    EXPECT_IMAGES_NEAR("switch_1_texture", Output(), a, 0);

    std::vector<uint8_t> nv21((size_t)kSide * kSide * 3 / 2);
    std::fill(nv21.begin(), nv21.begin() + kSide * kSide, 180);
    for (size_t i = (size_t)kSide * kSide; i < nv21.size(); i += 2) {
        nv21[i] = 90;       // V
        nv21[i + 1] = 200;  // U
    }
    engine_.SetMemory(XBMP_FMT_NV21, kSide, kSide, nv21, 0, 0);
    ASSERT_EQ(0, Frame());
    EXPECT_EQ(XRENDER_FRAMEKIND_MEMORY, render_->GetFrameKind());
    uint8_t rgb[3];
    vyrref::NV21Pixel(180, 90, 200, rgb);
    glrig::Image grey(kSide, kSide);
    grey.Fill(rgb[0], rgb[1], rgb[2], 255);
    EXPECT_IMAGES_NEAR("switch_2_nv21", Output(), grey, 2) << "the memory frame, not the stale texture";

    engine_.SetTexture(texB, false, kSide, kSide, nullptr, __tag_XRect{0, 0, 0, 0}, 0, 0);
    ASSERT_EQ(0, Frame());
    EXPECT_IMAGES_NEAR("switch_3_texture", Output(), b, 0);
    glrig::FreeTexture(texA);
    glrig::FreeTexture(texB);
}

// Before any frame nothing is drawn (no texture -1, no stale picture).
TEST_F(TextureFrameTest, NoFrameDrawsNothing) {
    UseOutput(8, 8);
    EXPECT_EQ(XERR_BAD_STATE, Frame());
    glrig::Image zero(8, 8);
    EXPECT_IMAGES_NEAR("no_frame", Output(), zero, 0);
}

// The preview capture reads the output framebuffer at the render size, bottom row first.
TEST_F(TextureFrameTest, RenderToOutputFullHdPortrait) {
    const int w = 1080, h = 1920;
    glrig::Image src(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = src.at(x, y);
            p[0] = y < 2 ? 0 : 255;  // top half red
            p[1] = 0;
            p[2] = y < 2 ? 255 : 0;  // bottom half blue
            p[3] = 255;
        }
    GLuint tex = glrig::MakeTexture2D(4, 4, src.rgba.data());
    UseOutput(w, h);
    engine_.SetTexture(tex, false, 4, 4, nullptr, __tag_XRect{0, 0, 0, 0}, 0, 0);
    ASSERT_EQ(0, Frame());

    __tag_XBITMAP* bmp = nullptr;
    ASSERT_EQ(0, render_->RenderToOutput(&bmp));
    ASSERT_NE(nullptr, bmp);
    EXPECT_EQ(XBMP_FMT_RGBA32, bmp->format);
    EXPECT_EQ(w, bmp->width);
    EXPECT_EQ(h, bmp->height);
    ASSERT_EQ(w * 4, bmp->pitch[0]);
    const glrig::Image fbo = Output();
    EXPECT_EQ(0, std::memcmp(fbo.rgba.data(), bmp->plane[0], fbo.rgba.size())) << "bitmap rows in read-back order";
    EXPECT_EQ(255, bmp->plane[0][2]) << "first row is the bottom of the picture (blue)";
    EXPECT_EQ(255, bmp->plane[0][(size_t)(h - 1) * w * 4]) << "last row is the top (red)";
    XBmpFree(bmp);
    EXPECT_EQ(XERR_INVALID_PARAM, render_->RenderToOutput(nullptr));
    glrig::FreeTexture(tex);
}

}  // namespace
}  // namespace rendertest
