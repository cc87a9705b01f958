// Sizes the caller names (the output rectangle, the output size, the declared size of a texture
// frame) that are beyond the GPU: the filters whose framebuffers follow them ask for such a size
// once, get it refused before anything is allocated, and do not ask again on the next frames;
// with a size back within the limit they draw again.
#include <gtest/gtest.h>

#include <string>

#include "filters/common/filter_harness.h"
#include "filters/spatial/xspatialfilters.h"
#include "support/tracecapture.h"

namespace {

using vyrtest::FilterHarness;

const unsigned long kGaussianBlur2 = 0x10000184UL;
const unsigned long kGaussianBlur3 = 0x10000185UL;
const unsigned long kPravo13ModifiedDark = 0x100001adUL;

// Which of the caller's sizes the filter's framebuffers follow.
enum class Source { OutputRect, OutputSize, FrameSize };

struct Case {
    const char* szName;
    unsigned long dwId;
    Source source;
};

const Case kCases[] = {
    {"GaussianBlur3_output_rectangle", kGaussianBlur3, Source::OutputRect},
    {"GaussianBlur2_declared_frame_size", kGaussianBlur2, Source::FrameSize},
    {"Pravo13ModifiedDark_output_size", kPravo13ModifiedDark, Source::OutputSize},
};

size_t Count(const std::string& all, const std::string& text) {
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
}

class CallerSizes : public glrig::GLTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    // Names side x side through the case's source.
    void Name(long side) {
        const Case& c = GetParam();
        if (c.source == Source::OutputRect) h.out.rcOutput = __tag_XRect{0, 0, side, side};
        if (c.source == Source::OutputSize) {
            h.out.lWidth = side;
            h.out.lHeight = side;
        }
        if (c.source == Source::FrameSize) h.frames.SetTexture(tex, false, (int)side, (int)side);
    }
    FilterHarness h;
    unsigned int tex = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.szName; }

}  // namespace

TEST_P(CallerSizes, ASizeBeyondTheGpuIsAskedForOnce) {
    const Case& c = GetParam();
    ASSERT_TRUE(h.Begin(64, 64));
    ASSERT_EQ(h.Create(c.dwId), XERR_NONE);
    tex = vyrtest::UploadImage(vyrtest::ProbeXY());
    h.frames.SetTexture(tex, false, 64, 64);
    const glrig::Image before = h.Draw(100);

    TraceCapture traces;
    Name(20000);
    for (int frame = 0; frame < 4; frame++) h.Draw(100);
    EXPECT_NO_GL_ERROR();
    const std::string all = traces.All();
    const size_t refused = Count(all, "==>CXSpatialPassRender::KeepFboSize(): [ERROR] size 20000x20000 above the largest");
    EXPECT_GE(refused, 1u) << all;
    // GaussianBlur2 has two framebuffers of that size (the copy and, at the same size for a
    // light blur, the blur): each is asked for once.
    EXPECT_LE(refused, 2u) << "asked for on every frame\n" << all;

    // Back within the limit: the filter draws as before.
    Name(64);
    h.out.rcOutput = __tag_XRect{0, 0, 64, 64};
    h.out.lWidth = h.out.lHeight = 64;
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_back", h.Draw(100), before, 0);
    EXPECT_NO_GL_ERROR();
}

INSTANTIATE_TEST_SUITE_P(Spatial, CallerSizes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.szName); });
