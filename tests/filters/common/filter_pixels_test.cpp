// Pixels drawn by every modelled filter, read back and compared with its CPU model; the level
// and alpha rules per shell variant; every frame kind through one filter.
#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/common/filters_case_table.h"
#include "filters/common/frame_kinds.h"

namespace {

using vyrtest::FilterCase;
using vyrtest::FilterHarness;

std::string CaseName(const ::testing::TestParamInfo<FilterCase>& info) { return info.param.szName; }

class FilterPixels : public glrig::GLTest, public ::testing::WithParamInterface<FilterCase> {
protected:
    void SetUp() override {
        glrig::GLTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(h.Begin(256, 256));
    }
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    // Creates the filter and hands it the picture as a 2-D texture frame.
    void Start(const glrig::Image& src) {
        if (src.width != h.width || src.height != h.height) {
            h.End();
            ASSERT_TRUE(h.Begin(src.width, src.height));
        }
        ASSERT_EQ(h.Create(GetParam().dwId), 0);
        ASSERT_NE(h.TableRender(), nullptr) << "not a program-and-table renderer";
        tex = vyrtest::UploadImage(src);
        ASSERT_NE(tex, 0u);
        h.frames.SetTexture(tex, false, src.width, src.height);
    }
    void ExpectModel(const std::string& what, const glrig::Image& actual, const glrig::Image& expected) {
        const FilterCase& c = GetParam();
        vyrtest::Diff d = vyrtest::CompareStats(actual, expected, c.nMaxDiff);
        const long allowedOver = (long)(c.dOutlierShare * (double)d.pixels);
        const int hardMax = c.nOutlierDiff > c.nMaxDiff ? c.nOutlierDiff : c.nMaxDiff;
        bool ok = d.max <= hardMax && d.over <= allowedOver && d.mean <= c.dMeanDiff;
        std::string msg;
        if (!ok) glrig::CompareImages(std::string(c.szName) + "_" + what, actual, expected, c.nMaxDiff, &msg);
        EXPECT_TRUE(ok) << c.szName << " " << what << ": " << vyrtest::Describe(d) << " (allowed: max " << c.nMaxDiff
                        << ", " << allowedOver << " pixels within " << hardMax << ", mean " << c.dMeanDiff << "; "
                        << c.szTolerance << ") " << msg;
    }
    FilterHarness h;
    unsigned int tex = 0;
};

TEST_P(FilterPixels, ProbeXYAgainstModel) {
    glrig::Image src = vyrtest::ProbeXY();
    Start(src);
    ExpectModel("probe_xy", h.Draw(100), vyrtest::ModelImage(GetParam(), src, 1.0f));
}

TEST_P(FilterPixels, RampsAgainstModel) {
    glrig::Image src = vyrtest::ProbeRamps();
    Start(src);
    ExpectModel("ramps", h.Draw(100), vyrtest::ModelImage(GetParam(), src, 1.0f));
}

// Source alpha 0.5: the output is ret * (ret.a * opacity) with ret.a the source alpha (or 1 for
// a filter that writes alpha 1), no blending of the library's own.
TEST_P(FilterPixels, HalfAlphaSource) {
    glrig::Image src = vyrtest::ProbeXY(128);
    Start(src);
    glrig::Image actual = h.Draw(100);
    ExpectModel("alpha_half", actual, vyrtest::ModelImage(GetParam(), src, 1.0f));
    uint8_t a = actual.at(10, 20)[3];
    if (GetParam().bAlphaOne)
        EXPECT_EQ(a, 255) << "the filter writes alpha 1";
    else
        EXPECT_NEAR(a, 64, 1) << "alpha leaves squared: 0.5 * 0.5";
}

// The level: variants L, LP and LP9 draw at level / 100 (40 gives 0.4 of the level-100 output
// within 1, 0 gives transparent black); F and FS variants draw at full strength whatever it is.
TEST_P(FilterPixels, Level) {
    const FilterCase& c = GetParam();
    glrig::Image src = vyrtest::ProbeXY();
    Start(src);
    glrig::Image full = h.Draw(100);
    glrig::Image at40 = h.Draw(40);
    glrig::Image at0 = h.Draw(0);
    glrig::Image expected40 = full, expected0 = full;
    if (vyrtest::VariantUsesLevel(c.lVariant)) {
        for (size_t i = 0; i < full.rgba.size(); i++) expected40.rgba[i] = (uint8_t)lround(full.rgba[i] * 0.4);
        expected0.Fill(0, 0, 0, 0);
        EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level40", at40, expected40, 1) << c.szName << " at level 40";
        EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level0", at0, expected0, 0) << c.szName << " at level 0";
    } else {
        EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level40", at40, full, 0) << c.szName << " ignores the level";
        EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level0", at0, full, 0) << c.szName << " ignores the level";
    }
}

INSTANTIATE_TEST_SUITE_P(Modelled, FilterPixels, ::testing::ValuesIn(vyrtest::ModelledCases()), CaseName);

// ---------------------------------------------------------------- frame kinds

using vyrtest::MemoryKind;

class FrameKinds : public glrig::GLTest, public ::testing::WithParamInterface<MemoryKind> {};

// Deepquite (a pure lookup after a weighted sum): the memory frame, converted on the GPU, gives
// the picture that the CPU conversion of the same bytes gives as a 2-D and as an external
// texture frame. Tolerance 4: the conversion tolerance of 2 levels through the curve's slope.
TEST_P(FrameKinds, SamePictureAsTextureFrames) {
    const int W = 64, H = 64;
    const vyrtest::FilterCase* c = vyrtest::FindCase("Deepquite");
    ASSERT_NE(c, nullptr);
    glrig::Image pic = vyrtest::Blocks(W, H);
    // Row 0 of a packed frame is row 0 of the texture (bottom row in GL order), as the image.
    std::vector<uint8_t> packed;
    ASSERT_TRUE(vyrchart::PackFrame(GetParam().format, pic.rgba.data(), W, H, &packed));
    glrig::Image shown = vyrtest::CpuConverted(GetParam().format, packed, W, H);

    FilterHarness h;
    ASSERT_TRUE(h.Begin(W, H));
    ASSERT_EQ(h.Create(c->dwId), 0);

    h.frames.SetMemory(GetParam().bmpFormat, W, H, packed);
    glrig::Image memory = h.Draw(100);

    unsigned int tex = vyrtest::UploadImage(shown);
    h.frames.SetTexture(tex, false, W, H);
    glrig::Image texture = h.Draw(100);

    glrig::ExternalTexture ext = glrig::MakeExternalTexture(W, H, shown.rgba.data());
    ASSERT_NE(ext.tex, 0u);
    h.frames.SetTexture(ext.tex, true, W, H);
    glrig::Image external = h.Draw(100);

    // And the memory frame once more after the texture frames: the kind is decided per frame.
    h.frames.SetMemory(GetParam().bmpFormat, W, H, packed);
    glrig::Image memoryAgain = h.Draw(100);

    glrig::Image model = vyrtest::ModelImage(*c, shown, 1.0f);
    EXPECT_IMAGES_NEAR(std::string("kinds_texture_") + GetParam().name, texture, model, c->nMaxDiff);
    EXPECT_IMAGES_NEAR(std::string("kinds_external_") + GetParam().name, external, texture, 0);
    vyrtest::KeepBlockInsides(memory, texture);
    vyrtest::KeepBlockInsides(memoryAgain, texture);
    EXPECT_IMAGES_NEAR(std::string("kinds_memory_") + GetParam().name, memory, texture, 4);
    EXPECT_IMAGES_NEAR(std::string("kinds_memory_again_") + GetParam().name, memoryAgain, texture, 4);

    h.End();
    glrig::FreeTexture(tex);
    glrig::FreeExternalTexture(ext);
}

INSTANTIATE_TEST_SUITE_P(Memory, FrameKinds, ::testing::ValuesIn(vyrtest::kMemoryKinds),
                         [](const ::testing::TestParamInfo<MemoryKind>& i) { return std::string(i.param.name); });

}  // namespace
