// The command-line renderer as a user runs it: the built-in chart through effect 0 as texture,
// external texture and memory frames gives the same picture within the conversion tolerance;
// bad options and unreadable files exit non-zero with one clear line.
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "tools/chart/xframepack.h"
#include "tools/chart/xtestchart.h"
#include "tools/render_cli.h"

namespace {

using vyrtools::CliRun;
using vyrtools::ReadPng;
using vyrtools::RunRender;

// Directory for the PNG files, created on demand. An unset or empty VYR_TEST_OUTPUT, or a failing
// mkdir, gives the current directory. The path stands between single quotes here and again in the
// --output arguments, so it must not contain a single quote itself.
std::string OutDir() {
    const char* d = getenv("VYR_TEST_OUTPUT");
    std::string dir = d && *d ? d : ".";
    std::string mk = "mkdir -p '" + dir + "'";
    if (system(mk.c_str()) != 0) return ".";
    return dir;
}

// Pixels whose neighbouring chroma samples are all equal: the GPU filters chroma linearly, the
// CPU decoding takes the nearest sample, so only there must they agree.
std::vector<bool> ConstantChroma(const std::vector<uint8_t>& frame, int w, int h) {
    std::vector<bool> m((size_t)w * h, false);
    // The chroma plane follows the w * h luma bytes and holds two interleaved bytes for each 2x2
    // block of pixels. With an even w a chroma row is again w bytes long, so sample (cx, cy)
    // starts at cy * w + cx * 2: pixel (5, 3) uses sample (2, 1), at offset w + 4.
    const uint8_t* c = frame.data() + (size_t)w * h;
    const int cw = w / 2, ch = h / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = x / 2, cy = y / 2;
            bool same = true;
            // Having "same" in both loop conditions ends the search at the first neighbour that
            // differs.
            for (int dy = -1; dy <= 1 && same; ++dy)
                for (int dx = -1; dx <= 1 && same; ++dx) {
                    // Neighbours outside the plane are clamped to its edge, so a corner sample is
                    // compared with itself there and border pixels can still qualify.
                    const int nx = std::min(std::max(cx + dx, 0), cw - 1), ny = std::min(std::max(cy + dy, 0), ch - 1);
                    // Both bytes of the pair must match, which makes the test independent of their
                    // order: one mask function serves NV21 and NV12.
                    same = c[(size_t)ny * w + nx * 2] == c[(size_t)cy * w + cx * 2] &&
                           c[(size_t)ny * w + nx * 2 + 1] == c[(size_t)cy * w + cx * 2 + 1];
                }
            m[(size_t)y * w + x] = same;
        }
    return m;
}

// Result of Compare: "counted" pixels passed the mask, "bad" of them exceed the tolerance, and
// (wx, wy) is where the largest channel difference, "worst", was first met.
struct Diff {
    long bad = 0;
    int worst = 0;
    long counted = 0;
    int wx = 0, wy = 0;
};

// Both pictures must hold w * h * 4 bytes and the mask w * h entries, as nothing is bounds-checked
// here. A null mask compares every pixel.
Diff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h, int tol,
             const std::vector<bool>* mask) {
    Diff d;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t p = (size_t)y * w + x;
            if (mask && !(*mask)[p]) continue;
            ++d.counted;
            int m = 0;
            // A pixel counts by its largest colour difference, and alpha is ignored: (10, 20, 30)
            // against (12, 20, 25) gives 5, which is bad at tolerance 3 but not at 8.
            for (int c = 0; c < 3; ++c) m = std::max(m, std::abs((int)a[p * 4 + c] - (int)b[p * 4 + c]));
            if (m > tol) ++d.bad;
            if (m > d.worst) {
                d.worst = m;
                d.wx = x;
                d.wy = y;
            }
        }
    return d;
}

class RenderCli : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the chart is shared; tests copy it rather than
    // change it.
    static void SetUpTestSuite() {
        ASSERT_TRUE(vyrchart::MakeTestChart(kW, kH, &chart_));
    }
    static constexpr int kW = vyrchart::kDefaultChartWidth;
    static constexpr int kH = vyrchart::kDefaultChartHeight;
    static std::vector<uint8_t> chart_;
};
std::vector<uint8_t> RenderCli::chart_;

// The chart through effect 0 as each kind of frame. Expected: the chart itself for texture
// frames and B,G,R,A; the CPU decoding of the packed frame for NV21/NV12 (where chroma is
// constant around the pixel). The shader converts in single precision: 3 steps.
TEST_F(RenderCli, ChartThroughEffect0AsEveryFrameKind) {
    struct Case {
        const char* frame;
        int tolerance;
        bool yuv;
        vyrchart::FrameFormat format;
        const char* why;
    } cases[] = {
        {"texture", 1, false, vyrchart::FrameFormat::BGRA, "a copy at pixel centres"},
        {"oes", 1, false, vyrchart::FrameFormat::BGRA, "a copy at pixel centres"},
        {"bgra", 1, false, vyrchart::FrameFormat::BGRA, "a swizzle"},
        {"nv21", 3, true, vyrchart::FrameFormat::NV21, "float conversion of the packed frame"},
        {"nv12", 3, true, vyrchart::FrameFormat::NV12, "float conversion of the packed frame"},
    };
    // Picture of the "texture" case, kept for the YUV cases. That row has to stay ahead of them in
    // the table, because an empty vector skips their comparison.
    std::vector<uint8_t> texture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const std::string out = OutDir() + "/render_cli_" + c.frame + ".png";
        const CliRun r = RunRender(std::string("--effect 0 --frame ") + c.frame + " --output '" + out + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::vector<uint8_t> got;
        int w = 0, h = 0;
        ASSERT_TRUE(ReadPng(out, &got, &w, &h)) << out;
        // These must be fatal: Compare indexes both pictures with kW and kH.
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        std::vector<uint8_t> expected = chart_;
        std::vector<bool> mask;
        // Packing and unpacking the chart puts the chroma loss of the format into the expected
        // picture too, leaving only the difference between the two conversions to measure.
        if (c.yuv) {
            std::vector<uint8_t> packed;
            ASSERT_TRUE(vyrchart::PackFrame(c.format, chart_.data(), kW, kH, &packed));
            ASSERT_TRUE(vyrchart::UnpackFrame(c.format, packed.data(), kW, kH, &expected));
            mask = ConstantChroma(packed, kW, kH);
        }
        const Diff d = Compare(got, expected, kW, kH, c.tolerance, c.yuv ? &mask : nullptr);
        EXPECT_EQ(d.bad, 0) << c.why << ": " << d.bad << " of " << d.counted << " pixels beyond " << c.tolerance
                            << ", worst " << d.worst << " at (" << d.wx << ", " << d.wy << ")";
        if (c.yuv) {
            // Guards against a mask that excludes nearly everything, with which the check above
            // would pass without proving much.
            EXPECT_GT(d.counted, (long)kW * kH * 6 / 10) << "too few pixels compared";
        }
        // The same picture as the texture frame: within the 8-bit YUV round trip (8 steps) on
        // constant chroma, and alike on average everywhere.
        if (std::string(c.frame) == "texture") texture = got;
        if (c.yuv && !texture.empty()) {
            const Diff t = Compare(got, texture, kW, kH, 8, &mask);
            EXPECT_EQ(t.bad, 0) << "vs texture frame: worst " << t.worst << " at (" << t.wx << ", " << t.wy << ")";
            // The mean takes in all pixels, without the mask, so it also covers chroma edges.
            // Index 3 of each four bytes is alpha and is left out, hence the divisor of three
            // channels per pixel.
            double sum = 0;
            for (size_t i = 0; i < got.size(); ++i)
                if (i % 4 != 3) sum += std::abs((int)got[i] - (int)texture[i]);
            EXPECT_LT(sum / ((double)kW * kH * 3), 2.0) << "mean difference to the texture frame";
        }
    }
}

// Options that change the output: size and level reach the engine.
TEST_F(RenderCli, SizeAndLevel) {
    const std::string out = OutDir() + "/render_cli_size.png";
    CliRun r = RunRender("--effect 0 --size 480x320 --level 50 --output '" + out + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<uint8_t> got;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(out, &got, &w, &h));
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 320);
}

// Bad input: one clear line, non-zero exit, no file written.
TEST_F(RenderCli, BadOptionsExitNonZeroWithAMessage) {
    const std::string out = OutDir() + "/render_cli_never.png";
    // A file left by an earlier run would fail the check at the end.
    remove(out.c_str());
    // Arguments and a part of the expected message. 0x7777 is a well-formed number that names no
    // effect, while "zero" is no number at all. The last row feeds the renderer its own binary, a
    // file that exists but is no PNG.
    struct Case {
        std::string args;
        const char* message;
    } cases[] = {
        {"--effect 0 --bogus 1 --output '" + out + "'", "unknown option '--bogus'"},
        {"--effect 0", "--output OUT.png is required"},
        {"--output '" + out + "'", "--effect ID is required"},
        {"--effect 0x7777 --output '" + out + "'", "unknown effect identifier"},
        {"--effect zero --output '" + out + "'", "bad effect identifier"},
        {"--effect 0 --level 101 --output '" + out + "'", "bad level"},
        {"--effect 0 --frame yuv420 --output '" + out + "'", "bad frame kind"},
        {"--effect 0 --angle 45 --output '" + out + "'", "bad angle"},
        {"--effect 0 --turn 9 --output '" + out + "'", "bad turn code"},
        {"--effect 0 --size 0x10 --output '" + out + "'", "bad size"},
        {"--effect 0 --size 100 --output '" + out + "'", "bad size"},
        {"--effect 0 --output", "needs a value"},
        {"--effect 0 --input /nonexistent/none.png --output '" + out + "'", "cannot read picture"},
        {"--effect 0 --input '" VYR_RENDER_BIN "' --output '" + out + "'", "cannot read picture"},
    };
    for (const Case& c : cases) {
        const CliRun r = RunRender(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        const size_t first = r.output.find("vyr render: ");
        EXPECT_NE(first, std::string::npos) << r.output;
        // Searching on from first + 1 finds a second message. If there was none at all, npos + 1
        // wraps to 0 and the search simply fails again, so only the check above reports it.
        EXPECT_EQ(r.output.find("vyr render: ", first + 1), std::string::npos) << "one line: " << r.output;
    }
    // Checked once after the loop, as all rows that name an output share this path.
    FILE* f = fopen(out.c_str(), "rb");
    EXPECT_EQ(f, nullptr) << "a failed run wrote " << out;
    if (f) fclose(f);
}

TEST_F(RenderCli, HelpAndList) {
    CliRun r = RunRender("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("usage: vyr render --effect ID"), std::string::npos);
    r = RunRender("--list");
    EXPECT_EQ(r.exitCode, 0);
    // Counts newlines, so the last entry must end with one as well: 1 + 90 = 91.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 91) << "effect 0 and ninety filters";
    EXPECT_NE(r.output.find("0x10000001  Lomomagic"), std::string::npos);
}

}  // namespace
