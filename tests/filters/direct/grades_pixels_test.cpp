// Pixels of the thirteen filters read back and compared with their CPU models: in the output and
// in TempFBO1, for texture and memory frames; what the level does not do; single colours at the
// edges of their formulas.
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/frame_kinds.h"
#include "filters/direct/direct_support.h"
#include "filters/direct/grades_models.h"

namespace {

using vyrdirectgrades::DirectCase;
using vyrdirectgrades::ModelImage;
using vyrdirectgrades::Where;
using vyrtest::FilterHarness;

using DirectGradesPixels = vyrdirect::DirectFixture;

// The output and TempFBO1 against the model: the function's result unchanged (no level step,
// alpha included in TempFBO1); the copy to the output writes alpha 1.
TEST_P(DirectGradesPixels, ProbeXYAgainstModel) {
    const DirectCase& c = GetParam();
    glrig::Image src = vyrtest::ProbeXY();
    Start(src);
    glrig::Image out = h.Draw(100);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "probe_xy", out, ModelImage(c, src, Where::Output)));
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "probe_xy_tempfbo", vyrdirect::ReadTempFbo(h),
                                        ModelImage(c, src, Where::TempFbo)));
}

TEST_P(DirectGradesPixels, RampsAgainstModel) {
    const DirectCase& c = GetParam();
    glrig::Image src = vyrtest::ProbeRamps();
    Start(src);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "ramps", h.Draw(100), ModelImage(c, src, Where::Output)));
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "ramps_tempfbo", vyrdirect::ReadTempFbo(h),
                                        ModelImage(c, src, Where::TempFbo)));
}

// Source alpha 0.5: every filter keeps the picture's alpha in TempFBO1 (SoftLight and the two
// filters that work on the 0..255 scale quantise it to whole levels) and does not multiply the
// colour by it; the output gets alpha 1 from the copy pass.
TEST_P(DirectGradesPixels, HalfAlphaSource) {
    const DirectCase& c = GetParam();
    glrig::Image src = vyrtest::ProbeXY(128);
    Start(src);
    glrig::Image out = h.Draw(100);
    glrig::Image temp = vyrdirect::ReadTempFbo(h);
    glrig::Image model = ModelImage(c, src, Where::TempFbo);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "alpha_half", out, ModelImage(c, src, Where::Output)));
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "alpha_half_tempfbo", temp, model));
    EXPECT_EQ(temp.at(10, 20)[3], model.at(10, 20)[3]);
    EXPECT_LE(abs(temp.at(10, 20)[3] - 128), 1);
    EXPECT_EQ(out.at(10, 20)[3], 255);
}

// Full strength whatever the level of the output description.
TEST_P(DirectGradesPixels, LevelIsNotRead) {
    const DirectCase& c = GetParam();
    Start(vyrtest::ProbeXY());
    glrig::Image full = h.Draw(100);
    glrig::Image temp = vyrdirect::ReadTempFbo(h);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level40", h.Draw(40), full, 0);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level0", h.Draw(0), full, 0);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level0_tempfbo", vyrdirect::ReadTempFbo(h), temp, 0);
}

// Single colours where the formulas turn: black, white, greys, primaries, two equal channels,
// values at the knots of the curves and the levels' ends.
TEST_P(DirectGradesPixels, EdgeColours) {
    const DirectCase& c = GetParam();
    const uint8_t colours[][4] = {{0, 0, 0, 255},       {255, 255, 255, 255}, {124, 124, 124, 255},
                                  {128, 128, 128, 255}, {127, 127, 127, 255}, {255, 0, 0, 255},
                                  {0, 255, 0, 255},     {0, 0, 255, 255},     {200, 200, 10, 255},
                                  {10, 240, 240, 255},  {241, 76, 199, 255},  {13, 14, 252, 255},
                                  {20, 48, 207, 255},   {215, 216, 19, 255},  {1, 2, 3, 255},
                                  {254, 253, 252, 255}};
    const int n = (int)(sizeof(colours) / sizeof(colours[0]));
    glrig::Image src(n, 1);
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 4; k++) src.at(i, 0)[k] = colours[i][k];
    Start(src);
    glrig::Image out = h.Draw(100);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "edge_colours", out, ModelImage(c, src, Where::Output)));
    const std::string name = c.szName;
    if (name == "Saturation") {
        // Grey, and two equal channels: returned unchanged.
        for (int i : {0, 1, 2, 3, 4, 8, 9})
            for (int k = 0; k < 3; k++) EXPECT_EQ(out.at(i, 0)[k], colours[i][k]) << "colour " << i;
    } else if (name == "Vivid") {
        // Red and green through row 0, blue through row 1: black up to the black points, white
        // from the white points.
        EXPECT_EQ(out.at(12, 0)[0], 0);
        EXPECT_EQ(out.at(12, 0)[1], (255 * 28) / 187);
        EXPECT_EQ(out.at(12, 0)[2], (255 * (207 - 48)) / 167);
        EXPECT_EQ(out.at(13, 0)[0], 255);
        EXPECT_EQ(out.at(13, 0)[1], 255);
        EXPECT_EQ(out.at(13, 0)[2], 0);
    }
}

// Momento's last row is flat at 240 from entry 213: no output channel exceeds 240.
TEST(DirectGradesMomento, NeverAbove240) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(256, 256));
    ASSERT_EQ(h.Create(0x10000151), 0);
    glrig::Image src = vyrtest::ProbeXY();
    unsigned int tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 256, 256);
    glrig::Image out = h.Draw(100);
    EXPECT_LE(vyrtest::TopColourLevel(out), 240);
    h.End();
    glrig::FreeTexture(tex);
}

// SoftLight's three overlays run as gradients along the picture's extent (its renderer hands the
// render size): on a flat grey picture of other proportions than square the corners differ, and
// every pixel is the model's.
TEST(DirectGradesSoftLight, OverlaysRunAcrossThePicture) {
    const vyrdirect::DirectCase* c = vyrdirectgrades::FindCase("SoftLight");
    ASSERT_NE(c, nullptr);
    FilterHarness h;
    ASSERT_TRUE(h.Begin(96, 48));
    ASSERT_EQ(h.Create(c->dwId), 0);
    glrig::Image src(96, 48);
    src.Fill(128, 128, 128, 255);
    unsigned int tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 96, 48);
    glrig::Image out = h.Draw(100);
    EXPECT_TRUE(vyrdirect::MatchesModel(*c, "softlight_extent", out, ModelImage(*c, src, Where::Output)));
    // Overlay A (brown) starts at the corner u = 0, v = 1, overlay C (pale) at u = 1, v = 0.
    const uint8_t* a = out.at(0, 47);
    const uint8_t* b = out.at(95, 0);
    EXPECT_GT(b[0] + b[1] + b[2], a[0] + a[1] + a[2] + 60) << "the pale corner is lighter than the brown one";
    h.End();
    glrig::FreeTexture(tex);
}

// ---------------------------------------------------------------- frame kinds

// Every frame kind reaches the filter through BGFBO: a 2-D and an external texture frame give the
// model of the picture, the memory frames (converted on the GPU) the model of the CPU
// conversion of the same bytes, in the output and in TempFBO1.
TEST_P(DirectGradesPixels, EveryFrameKind) {
    const DirectCase& c = GetParam();
    const int W = 64, H = 64;
    glrig::Image pic = vyrtest::Blocks(W, H);
    ASSERT_TRUE(h.Begin(W, H));
    ASSERT_EQ(h.Create(c.dwId), 0);

    tex = vyrtest::UploadImage(pic);
    h.frames.SetTexture(tex, false, W, H);
    glrig::Image texture = h.Draw(100);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "kind_texture", texture, ModelImage(c, pic, Where::Output)));
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "kind_texture_tempfbo", vyrdirect::ReadTempFbo(h),
                                        ModelImage(c, pic, Where::TempFbo)));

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
        glrig::Image temp = vyrdirect::ReadTempFbo(h);
        glrig::Image model = ModelImage(c, shown, Where::Output);
        glrig::Image modelTemp = ModelImage(c, shown, Where::TempFbo);
        vyrtest::KeepBlockInsides(memory, model);
        vyrtest::KeepBlockInsides(temp, modelTemp);
        // The GPU conversion is within 2 levels of the CPU one; a curve's slope carries that
        // into the result: 6 more levels allowed.
        EXPECT_TRUE(vyrdirect::MatchesModel(c, std::string("kind_") + k.name, memory, model, 6)) << k.name;
        EXPECT_TRUE(vyrdirect::MatchesModel(c, std::string("kind_tempfbo_") + k.name, temp, modelTemp, 6)) << k.name;
        // Back to a texture frame: the same picture as the first one.
        h.frames.SetTexture(tex, false, W, H);
        EXPECT_IMAGES_NEAR(std::string(c.szName) + "_kind_texture_after_" + k.name, h.Draw(100), texture, 0);
    }
    glrig::FreeExternalTexture(ext);
}

INSTANTIATE_TEST_SUITE_P(DirectGrades, DirectGradesPixels, ::testing::ValuesIn(vyrdirectgrades::Cases()), vyrdirect::CaseName);

}  // namespace
