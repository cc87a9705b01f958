// Every filter draws the same picture whatever kind of frame carries it: a memory frame (NV21,
// NV12, B,G,R,A) as the same picture handed as a 2-D texture frame of the frame's own size and
// orientation, and an external texture frame as the 2-D one, at every turn code and output size.
//
// One table: the ninety filters (filters/filter_list.h) x the frame kinds x the geometry cases.
// For each filter and case the 2-D texture frame is the reference; every other kind is drawn
// and compared with it, and the 2-D frame is drawn again after each of them and must give the
// reference exactly (nothing of the other kind is left behind). The references of NV21 and NV12
// are 2-D textures of the CPU conversion of their bytes. Each kind is drawn twice and the second
// picture compared, so that a filter whose state follows the frame before it has settled; no
// filter's picture depends on the clock or a random seed.
//
// The picture: detail in luma at every scale (rings about an off-centre point, a ramp, a grid
// of fine lines) and chroma that varies only slowly, so that the GPU's linear filtering of the
// half-size chroma and the CPU conversion's nearest chroma sample differ by at most a level or
// two anywhere; the geometry faults this table guards against move or reshape the picture and
// change far more of it. All textures sample linearly, as a camera texture does and as the
// frame framebuffer of a converted memory frame does.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/common/frame_kinds.h"
#include "filters/filter_list.h"
#include "filters/spatial/xspatialfilters.h"
#include "support/glrig.h"
#include "tools/chart/xframepack.h"

namespace {

using vyrtest::FilterHarness;

struct FilterRow {
    unsigned long id;
    const char* name;
};

#define VYR_FRAME_KINDS_ROW(id, Name, ...) {id, #Name},
const FilterRow kFilters[] = {VYR_FILTER_LIST(VYR_FRAME_KINDS_ROW)};
#undef VYR_FRAME_KINDS_ROW

struct GeometryCase {
    const char* name;
    int outW, outH;
    long turn;
};

// The frame is 96 x 64 (landscape, like a sensor) in every case.
constexpr int kFrameW = 96, kFrameH = 64;
const GeometryCase kCases[] = {
    {"turn0_output_is_frame", 96, 64, 0},
    {"turn2_to_portrait", 64, 96, 2},
    {"turn3_to_portrait", 64, 96, 3},
    {"turn0_other_size_and_aspect", 120, 150, 0},
};

enum Kind { k2D, kExternal, kNV21, kNV12, kBGRA };
const char* const kKindNames[] = {"2D", "external", "NV21", "NV12", "BGRA"};

// Luma detail over slowly varying chroma, opaque.
glrig::Image Picture(int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const double dx = x - 0.37 * w, dy = y - 0.58 * h;
            double l = 118.0 + 50.0 * sin(sqrt(dx * dx + dy * dy) * 0.9) + 0.2 * (x - w / 2);
            if (x % 11 == 0 || y % 13 == 0) l -= 30.0;
            // Chroma offsets with no luma of their own (0.299 a + 0.587 b + 0.114 c = 0).
            const double a = 72.0 * (x / (double)w - 0.5), c = 72.0 * (0.5 - y / (double)h);
            const double b = -(0.299 * a + 0.114 * c) / 0.587;
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)lround(fmin(255.0, fmax(0.0, l + a)));
            p[1] = (uint8_t)lround(fmin(255.0, fmax(0.0, l + b)));
            p[2] = (uint8_t)lround(fmin(255.0, fmax(0.0, l + c)));
            p[3] = 255;
        }
    return img;
}

// The frames of the table, made once per filter: the picture as a 2-D and an external texture,
// as B,G,R,A bytes, and as NV21 and NV12 bytes with the 2-D textures of their CPU conversion.
struct Frames {
    glrig::Image pic;
    unsigned int tex2D = 0;
    glrig::ExternalTexture ext;
    std::vector<uint8_t> packed[3];        // NV21, NV12, BGRA
    unsigned int converted[2] = {0, 0};    // NV21, NV12: their CPU conversion as 2-D textures

    int width = 0, height = 0;

    bool Make(int w, int h) {
        Free();
        width = w;
        height = h;
        pic = Picture(w, h);
        tex2D = glrig::MakeTexture2D(w, h, pic.rgba.data(), GL_LINEAR);
        ext = glrig::MakeExternalTexture(w, h, pic.rgba.data(), GL_LINEAR);
        for (int i = 0; i < 3; i++) {
            const vyrtest::MemoryKind& k = vyrtest::kMemoryKinds[i];
            if (!vyrchart::PackFrame(k.format, pic.rgba.data(), w, h, &packed[i])) return false;
            if (i < 2) {
                glrig::Image shown = vyrtest::CpuConverted(k.format, packed[i], w, h);
                converted[i] = glrig::MakeTexture2D(w, h, shown.rgba.data(), GL_LINEAR);
            }
        }
        return tex2D != 0 && ext.tex != 0 && converted[0] != 0 && converted[1] != 0;
    }
    void Free() {
        glrig::FreeTexture(tex2D);
        glrig::FreeExternalTexture(ext);
        for (unsigned int& t : converted) glrig::FreeTexture(t);
    }
};

// The harness with the frames of every kind; the output and the frame kind change per draw.
class FrameKindsTest : public glrig::GLTest {
protected:
    void SetUp() override {
        glrig::GLTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(h.Begin(kFrameW, kFrameH));
        ASSERT_TRUE(frames.Make(kFrameW, kFrameH));
    }
    void TearDown() override {
        h.End();
        frames.Free();
        glrig::GLTest::TearDown();
    }
    // The output framebuffer of a case (the render size is its size).
    void UseOutput(int w, int hgt) {
        glrig::FreeFbo(h.target);
        h.target = glrig::MakeFbo(w, hgt);
        h.width = w;
        h.height = hgt;
        h.out.lFboId = (long)h.target.fbo;
        h.out.lWidth = w;
        h.out.lHeight = hgt;
        h.out.rcOutput = __tag_XRect{0, 0, w, hgt};
    }
    // The frame of a kind handed to the filter; a 2-D texture of tex in place of the picture's.
    void Show(Kind kind, long turn, unsigned int tex = 0) {
        switch (kind) {
            case k2D: h.frames.SetTexture(tex ? tex : frames.tex2D, false, frames.width, frames.height); break;
            case kExternal: h.frames.SetTexture(frames.ext.tex, true, frames.width, frames.height); break;
            case kNV21:
            case kNV12:
            case kBGRA: {
                const int i = kind - kNV21;
                h.frames.SetMemory(vyrtest::kMemoryKinds[i].bmpFormat, frames.width, frames.height, frames.packed[i]);
                break;
            }
        }
        h.frames.frame.lSensorInstallRotAngle = turn;
    }
    glrig::Image DrawTwice() {
        h.Draw(100);
        return h.Draw(100);
    }
    FilterHarness h;
    Frames frames;
};

class FrameKindsTable : public FrameKindsTest, public ::testing::WithParamInterface<FilterRow> {};

// How far a kind's picture may lie from its reference: every pixel within maxDiff but a share of
// outliers (of any size).
struct Tolerance {
    int maxDiff;
    double outlierShare;
    const char* why;
};

const Tolerance kExternalTolerance = {0, 0.0, "the same texels, sampled the same way"};
const Tolerance kBgraTolerance = {1, 0.0, "the conversion only reorders bytes: rounding at most"};
const Tolerance kSemiPlanarTolerance = {
    10, 0.005,
    "the GPU filters the half-size chroma linearly where the CPU conversion takes the nearest sample, and "
    "both round to 8 bits; curves of slope up to 4 widen that to 10, and edge and threshold decisions "
    "(Cartoon, GoldenTime, ChalkBoard) flip on a few pixels"};

// Filters whose NV21/NV12 pictures need more: what they are and why.
struct SemiPlanarException {
    const char* name;
    Tolerance tolerance;
};
const SemiPlanarException kSemiPlanarExceptions[] = {
    {"Saturation",
     {10, 0.06,
      "keeps a colour with two channels within 1e-5 of each other and raises every other one: a level of "
      "rounding flips isolated pixels between kept and raised"}},
};

const Tolerance& ToleranceOf(const FilterRow& f, Kind kind) {
    if (kind == kExternal) return kExternalTolerance;
    if (kind == kBGRA) return kBgraTolerance;
    for (const SemiPlanarException& e : kSemiPlanarExceptions)
        if (std::string(e.name) == f.name) return e.tolerance;
    return kSemiPlanarTolerance;
}

void ExpectWithin(const std::string& name, const glrig::Image& actual, const glrig::Image& expected,
                  const Tolerance& t) {
    const vyrtest::Diff d = vyrtest::CompareStats(actual, expected, t.maxDiff);
    const long allowed = (long)(t.outlierShare * (double)d.pixels);
    const bool ok = d.over <= allowed && d.max <= (allowed > 0 ? 255 : t.maxDiff);
    std::string msg;
    if (!ok) glrig::CompareImages(name, actual, expected, t.maxDiff, &msg);
    EXPECT_TRUE(ok) << name << ": " << vyrtest::Describe(d) << " (allowed: " << allowed << " pixels beyond "
                    << t.maxDiff << "; " << t.why << ") " << msg;
}

TEST_P(FrameKindsTable, SamePictureEveryKindTurnAndSize) {
    const FilterRow& f = GetParam();
    h.Create(f.id);  // Blend never gets its GL resources: it draws nothing, whatever the frame
    ASSERT_NE(h.Effect(), nullptr) << f.name;
    for (const GeometryCase& c : kCases) {
        UseOutput(c.outW, c.outH);
        const std::string at = std::string(f.name) + "_" + c.name + "_";
        Show(k2D, c.turn);
        const glrig::Image reference = DrawTwice();
        glrig::Image converted[2];
        for (int i = 0; i < 2; i++) {
            Show(k2D, c.turn, frames.converted[i]);
            converted[i] = DrawTwice();
        }
        for (Kind kind : {kExternal, kNV21, kNV12, kBGRA}) {
            Show(kind, c.turn);
            const glrig::Image drawn = DrawTwice();
            const bool semiPlanar = kind == kNV21 || kind == kNV12;
            ExpectWithin(at + kKindNames[kind], drawn, semiPlanar ? converted[kind - kNV21] : reference,
                         ToleranceOf(f, kind));
            // The texture frame right after: nothing of the other kind is left behind.
            Show(k2D, c.turn);
            EXPECT_IMAGES_NEAR(at + "2D_after_" + kKindNames[kind], h.Draw(100), reference, 0);
        }
    }
}

// ---------------------------------------------------------------- geometry probes
// Where a picture difference could hide a fault, the geometry itself, for every kind of frame.

const Kind kAllKinds[] = {k2D, kExternal, kNV21, kNV12, kBGRA};

// The median length of the runs of identical pixels along rows (alongX) or columns, the runs
// touching an edge left out.
double MedianRun(const glrig::Image& img, bool alongX) {
    std::vector<int> runs;
    const int lines = alongX ? img.height : img.width, len = alongX ? img.width : img.height;
    for (int l = 0; l < lines; l++) {
        int start = 0;
        for (int i = 1; i <= len; i++) {
            const bool end = i == len || memcmp(alongX ? img.at(i, l) : img.at(l, i),
                                                alongX ? img.at(i - 1, l) : img.at(l, i - 1), 4) != 0;
            if (!end) continue;
            if (start > 0 && i < len) runs.push_back(i - start);
            start = i;
        }
    }
    if (runs.empty()) return 0.0;
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Mosaic's blocks are 8 source pixels wide: a landscape frame turned onto a portrait output of
// its own scale shows them 8 x 8 on screen.
TEST_F(FrameKindsTest, MosaicBlocksAreSquareOnScreen) {
    h.Create(0x10000014);
    UseOutput(kFrameH, kFrameW);
    for (Kind kind : kAllKinds) {
        Show(kind, 2);
        const glrig::Image drawn = DrawTwice();
        EXPECT_EQ(8.0, MedianRun(drawn, true)) << kKindNames[kind] << ": block width on screen";
        EXPECT_EQ(8.0, MedianRun(drawn, false)) << kKindNames[kind] << ": block height on screen";
    }
}

// Miniature's default band (angle 0, sharp within 60 pixels of its centre, blurred beyond 80)
// stands in the middle of the picture as shown: x = 135 of a 270 x 480 portrait output showing a
// 320 x 180 landscape frame turned by code 2.
TEST_F(FrameKindsTest, MiniatureBandInTheMiddleOfThePicture) {
    ASSERT_TRUE(frames.Make(320, 180));
    h.Create(0x1000000f);
    UseOutput(270, 480);
    for (Kind kind : kAllKinds) {
        Show(kind, 2);
        const glrig::Image drawn = DrawTwice();
        // Detail per column: the mean step between vertical neighbours.
        std::vector<double> detail(drawn.width, 0.0);
        for (int x = 0; x < drawn.width; x++)
            for (int y = 0; y + 1 < drawn.height; y++)
                for (int k = 0; k < 3; k++) detail[x] += abs(drawn.at(x, y + 1)[k] - drawn.at(x, y)[k]);
        const double lo = *std::min_element(detail.begin(), detail.end());
        const double hi = *std::max_element(detail.begin(), detail.end());
        int first = -1, last = -1;
        for (int x = 0; x < drawn.width; x++)
            if (detail[x] > (lo + hi) / 2) {
                if (first < 0) first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << kKindNames[kind];
        EXPECT_NEAR(135.0, (first + last) / 2.0, 3.0) << kKindNames[kind] << ": sharp from " << first << " to " << last;
        EXPECT_NEAR(140.0, last - first, 20.0) << kKindNames[kind] << ": 60 sharp and up to 20 of ramp each side";
    }
}

// Kaleidoscope's working framebuffers: the frame's size with its sides exchanged, whatever the
// kind of frame and the output.
TEST_F(FrameKindsTest, KaleidoscopeFramebuffersFollowTheFrame) {
    h.Create(0x1000000e);
    CXKaleidoscopeRender* r = dynamic_cast<CXKaleidoscopeRender*>(h.Effect()->GetRender());
    ASSERT_NE(r, nullptr);
    for (const GeometryCase& c : kCases) {
        UseOutput(c.outW, c.outH);
        for (Kind kind : kAllKinds) {
            Show(kind, c.turn);
            h.Draw(100);
            CXGLFbo *a = nullptr, *b = nullptr;
            _tag_XEffect_DefaultConstant k;
            ASSERT_EQ(r->GetRenderProp(&k, &a, &b), 0);
            for (CXGLFbo* f : {a, b}) {
                EXPECT_EQ(kFrameH, f->GetWidth()) << c.name << " " << kKindNames[kind];
                EXPECT_EQ(kFrameW, f->GetHeight()) << c.name << " " << kKindNames[kind];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFilters, FrameKindsTable, ::testing::ValuesIn(kFilters),
                         [](const ::testing::TestParamInfo<FilterRow>& i) { return std::string(i.param.name); });

}  // namespace
