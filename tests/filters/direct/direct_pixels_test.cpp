// Pixels of the direct-drawing filters read back and compared with their CPU models: in the
// output and in TempFBO1, for every frame kind, turned by the frame's angles, through the
// video-record copy; and what the level does not do.
#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/frame_kinds.h"
#include "filters/direct/direct_support.h"

namespace {

using vyrdirect::DirectCase;
using vyrdirect::Where;
using vyrtest::FilterHarness;

using DirectPixels = vyrdirect::DirectFixture;

// The output and TempFBO1 against the model: the function's result unchanged (no level step);
// the copy to the output writes alpha 1.
TEST_P(DirectPixels, ProbeXYAgainstModel) {
    const DirectCase& c = GetParam();
    glrig::Image src = vyrtest::ProbeXY();
    Start(src);
    glrig::Image out = h.Draw(100);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "probe_xy", out, vyrdirect::DirectModelImage(c, src, Where::Output)));
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "probe_xy_tempfbo", vyrdirect::ReadTempFbo(h),
                                        vyrdirect::DirectModelImage(c, src, Where::TempFbo)));
}

TEST_P(DirectPixels, RampsAgainstModel) {
    const DirectCase& c = GetParam();
    glrig::Image src = vyrtest::ProbeRamps();
    Start(src);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "ramps", h.Draw(100), vyrdirect::DirectModelImage(c, src, Where::Output)));
}

// Source alpha 0.5: the filter writes its result unchanged, so TempFBO1 holds the picture's
// alpha (or 1 for ChalkBoard) and the colour is not multiplied by it; the output gets alpha 1
// from the copy pass.
TEST_P(DirectPixels, HalfAlphaSource) {
    const DirectCase& c = GetParam();
    glrig::Image src = vyrtest::ProbeXY(128);
    Start(src);
    glrig::Image out = h.Draw(100);
    glrig::Image temp = vyrdirect::ReadTempFbo(h);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "alpha_half", out, vyrdirect::DirectModelImage(c, src, Where::Output)));
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "alpha_half_tempfbo", temp,
                                        vyrdirect::DirectModelImage(c, src, Where::TempFbo)));
    EXPECT_EQ(temp.at(10, 20)[3], c.bAlphaOne ? 255 : 128);
    EXPECT_EQ(out.at(10, 20)[3], 255);
}

// Full strength whatever the level of the output description.
TEST_P(DirectPixels, LevelIsNotRead) {
    const DirectCase& c = GetParam();
    Start(vyrtest::ProbeXY());
    glrig::Image full = h.Draw(100);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level40", h.Draw(40), full, 0);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level0", h.Draw(0), full, 0);
}

// The edge cases of the filters' formulas, on single colours.
TEST_P(DirectPixels, EdgeColours) {
    const DirectCase& c = GetParam();
    glrig::Image src(4, 1);
    const uint8_t colours[4][4] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {124, 124, 124, 255}, {255, 0, 0, 255}};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 4; k++) src.at(i, 0)[k] = colours[i][k];
    Start(src);
    glrig::Image out = h.Draw(100);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "edge_colours", out, vyrdirect::DirectModelImage(c, src, Where::Output)));
    const std::string name = c.szName;
    if (name == "ChalkBoard") {
        // Neutral colours keep their grey before the curve: 124 gives the curve's 118.
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(out.at(0, 0)[k], 0);
            EXPECT_EQ(out.at(1, 0)[k], 255);
            EXPECT_EQ(out.at(2, 0)[k], 118);
        }
    } else if (name == "Lomomagic") {
        for (int k = 0; k < 3; k++) EXPECT_EQ(out.at(0, 0)[k], 0) << "black stays black";
    }
}

// Colour's table tops out at 233: no channel comes out above it on any picture.
TEST(DirectColour, NeverAbove233) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(256, 256));
    ASSERT_EQ(h.Create(0x10000153), 0);
    glrig::Image src = vyrtest::ProbeXY();
    unsigned int tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 256, 256);
    glrig::Image out = h.Draw(100);
    EXPECT_LE(vyrtest::TopColourLevel(out), 233);
    h.End();
    glrig::FreeTexture(tex);
}

// ---------------------------------------------------------------- frame kinds

// Every frame kind reaches the filter through BGFBO: a 2-D and an external texture frame give
// the model of the picture, the memory frames (converted on the GPU) the model of the CPU
// conversion of the same bytes, and the kind may change from one frame to the next.
TEST_P(DirectPixels, EveryFrameKind) {
    const DirectCase& c = GetParam();
    const int W = 64, H = 64;
    glrig::Image pic = vyrtest::Blocks(W, H);
    ASSERT_TRUE(h.Begin(W, H));
    ASSERT_EQ(h.Create(c.dwId), 0);

    tex = vyrtest::UploadImage(pic);
    h.frames.SetTexture(tex, false, W, H);
    glrig::Image texture = h.Draw(100);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "kind_texture", texture, vyrdirect::DirectModelImage(c, pic, Where::Output)));

    glrig::ExternalTexture ext = glrig::MakeExternalTexture(W, H, pic.rgba.data());
    ASSERT_NE(ext.tex, 0u);
    h.frames.SetTexture(ext.tex, true, W, H);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_kind_external", h.Draw(100), texture, 0);

    for (const vyrtest::MemoryKind& k : vyrtest::kMemoryKinds) {
        std::vector<uint8_t> packed;
        ASSERT_TRUE(vyrchart::PackFrame(k.format, pic.rgba.data(), W, H, &packed));
        glrig::Image shown = vyrtest::CpuConverted(k.format, packed, W, H);
        h.frames.SetMemory(k.bmpFormat, W, H, packed);
        glrig::Image memory = h.Draw(100);
        glrig::Image model = vyrdirect::DirectModelImage(c, shown, Where::Output);
        vyrtest::KeepBlockInsides(memory, model);
        // The GPU conversion is within 2 levels of the CPU one; a curve's slope carries that
        // into the result: 6 more levels allowed.
        EXPECT_TRUE(vyrdirect::MatchesModel(c, std::string("kind_") + k.name, memory, model, 6)) << k.name;
        // Back to a texture frame: the same picture as the first one.
        h.frames.SetTexture(tex, false, W, H);
        EXPECT_IMAGES_NEAR(std::string(c.szName) + "_kind_texture_after_" + k.name, h.Draw(100), texture, 0);
    }
    glrig::FreeExternalTexture(ext);
}

// ---------------------------------------------------------------- turns and video record

struct TurnCase {
    const char* name;
    long lTurnCode;
    long lDeviceAngle;
    bool bFlipMatrix;  // a texture matrix that turns the picture upside down
    bool bMemory;      // a B,G,R,A memory frame instead of a texture frame
};

// The end step turns the filtered picture by the frame's turn code and device angle exactly as
// the pass-through effect turns the picture: the output is the model of what the pass-through
// effect shows (the filters work per pixel).
TEST_P(DirectPixels, TurnedLikeThePassThrough) {
    const DirectCase& c = GetParam();
    const TurnCase turns[] = {{"turn2_angle90", 2, 90, false, false},
                              {"turn4_angle180", 4, 180, false, false},
                              {"turn1_angle0_flipped", 1, 0, true, false},
                              {"turn3_angle270", 3, 270, true, false},
                              {"memory_turn2_angle90", 2, 90, false, true},
                              {"memory_turn1_angle180", 1, 180, false, true}};
    glrig::Image src = vyrtest::ProbeXY();
    ASSERT_TRUE(h.Begin(256, 256));
    tex = vyrtest::UploadImage(src);
    std::vector<uint8_t> bgra;
    ASSERT_TRUE(vyrchart::PackFrame(vyrchart::FrameFormat::BGRA, src.rgba.data(), 256, 256, &bgra));
    for (const TurnCase& t : turns) {
        if (t.bMemory)
            h.frames.SetMemory(XBMP_FMT_BGRA32, 256, 256, bgra);
        else
            h.frames.SetTexture(tex, false, 256, 256);
        h.frames.frame.lSensorInstallRotAngle = t.lTurnCode;
        h.frames.frame.lDeviceRotAngle = t.lDeviceAngle;
        if (t.bFlipMatrix) {
            h.frames.frame.fTexMatrix[5] = -1.0f;
            h.frames.frame.fTexMatrix[13] = 1.0f;
        }
        ASSERT_EQ(h.Create(0), 0);  // the pass-through effect
        glrig::Image shown = h.Draw(100);
        h.Destroy(1);
        ASSERT_EQ(h.Create(c.dwId), 0);
        glrig::Image out = h.Draw(100);
        EXPECT_TRUE(vyrdirect::MatchesModel(c, t.name, out, vyrdirect::DirectModelImage(c, shown, Where::Output)))
            << t.name;
        h.Destroy(1);
    }
}

// The video record draws the newest frame through the filter again: the record target gets the
// preview's picture, turned as the preview is.
TEST_P(DirectPixels, VideoRecordIsThePreviewPicture) {
    const DirectCase& c = GetParam();
    glrig::Image src = vyrtest::ProbeXY();
    Start(src);
    h.frames.frame.lSensorInstallRotAngle = 2;
    h.frames.frame.lDeviceRotAngle = 90;
    glrig::Image shown = h.Draw(100);
    glBindFramebuffer(GL_FRAMEBUFFER, h.target.fbo);
    glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_EQ(h.mgr.Effect_VideoRecord(), 0);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_video_record", glrig::ReadFbo(h.target), shown, 0)
        << "the same passes over the same frame";
}

INSTANTIATE_TEST_SUITE_P(Direct, DirectPixels, ::testing::ValuesIn(vyrdirect::DirectCases()), vyrdirect::CaseName);

}  // namespace
