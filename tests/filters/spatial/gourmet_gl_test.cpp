// Gourmet on real GL: the frame read back small, counted by eight worker threads (joined every
// frame), its levels and stretch table against the CPU model of the same picture, the output
// pixels against the model of the colour step (table, saturation, level), the read-back
// framebuffer and table texture kept from frame to frame, made again after a lost context and
// released on destroy. Runs under TSan too (label threads).
#include "filters/common/thread_count.h"
#include <dirent.h>
#include <math.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/common/glsl_model.h"
#include "filters/common/source_frame.h"
#include "filters/spatial/xspatialfilters.h"
#include "spatial_ref.h"
#include "support/tracecapture.h"

namespace {

using vyrtest::FilterHarness;

const unsigned long kGourmetId = 0x10000eeaUL;

using namespace vyrtest::feed;

struct GourmetCase {
    const char* name;
    int w, h;            // input and output size (at most 360 x 640: the read-back is 1:1)
    Source source;
    long turn;
    long level;
    uint8_t alpha;
    int lo[3], hi[3];    // channel ranges of the random picture
    int tol;
    const char* why;
};

// Tolerance 1: the saturation step's float arithmetic may round an output to its neighbour; the
// table lookups themselves are exact (1:1 read-back, nearest table sampling).
const GourmetCase kCases[] = {
    {"narrow_2D", 160, 120, k2D, 0, 100, 255, {30, 50, 70}, {180, 200, 220}, 1, "saturation rounding"},
    {"narrow_OES_level", 160, 120, kOES, 0, 60, 255, {40, 40, 40}, {150, 200, 250}, 1, "as narrow_2D"},
    {"turned", 96, 96, k2D, 2, 100, 255, {20, 60, 90}, {120, 160, 250}, 1, "read back turned as the output"},
    {"one_channel_far", 128, 128, k2D, 0, 100, 255, {5, 120, 200}, {60, 130, 255}, 1, "lows replaced by the common low"},
    {"flat_grey", 64, 64, k2D, 0, 100, 255, {128, 128, 128}, {128, 128, 128}, 1, "flat channels: identity rows"},
    {"half_alpha", 100, 80, k2D, 0, 100, 128, {10, 10, 10}, {240, 240, 240}, 1, "alpha squared in the output step"},
    {"memory", 160, 120, kMemory, 0, 100, 255, {30, 50, 70}, {180, 200, 220}, 1, "memory frame, 1:1 converted"},
};

glrig::Image RandomPicture(int w, int h, const int lo[3], const int hi[3], uint8_t alpha, unsigned start) {
    std::mt19937 rng(start);
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            for (int c = 0; c < 3; c++) p[c] = (uint8_t)std::uniform_int_distribution<int>(lo[c], hi[c])(rng);
            p[3] = alpha;
        }
    return img;
}

std::vector<int> Histograms(const glrig::Image& img) {
    std::vector<int> h(768, 0);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        for (int c = 0; c < 3; c++) h[256 * c + img.rgba[i + c]]++;
    return h;
}

// The picture as the read-back framebuffer holds it: turned as the output.
glrig::Image Turned(const glrig::Image& pic, long turn) {
    return spatialref::ToImage(spatialref::Copy(spatialref::FromImage(pic), spatialref::kNearest, pic.width,
                                                pic.height, spatialref::MapFor(turn, 0)));
}

// Output of the colour step: each channel through its table row (nearest sampling), the full
// saturation with 0.1, times alpha and the level. The source sampler hands colours at lowp.
glrig::Image ModelOutput(const glrig::Image& shown, const uint8_t* table, float opacity) {
    glrig::Image out(shown.width, shown.height);
    for (int y = 0; y < shown.height; y++)
        for (int x = 0; x < shown.width; x++) {
            const uint8_t* s = shown.at(x, y);
            float c[4];
            for (int k = 0; k < 4; k++) c[k] = glsl::from8_lowp(s[k]);
            spatialref::C4 ret;
            float* r = &ret.r;
            for (int k = 0; k < 3; k++) {
                int idx = (int)floorf(c[k] * 256.0f);
                idx = idx < 0 ? 0 : (idx > 255 ? 255 : idx);
                r[k] = table[256 * k + idx] / 255.0f;
            }
            ret.a = c[3];
            ret = spatialref::Saturation(ret, 0.1f);
            ret = ret * (ret.a * opacity);
            uint8_t* d = out.at(x, y);
            d[0] = glsl::to8(ret.r), d[1] = glsl::to8(ret.g), d[2] = glsl::to8(ret.b), d[3] = glsl::to8(ret.a);
        }
    return out;
}


CXGourmetRender* RenderOf(FilterHarness& h) {
    COmbrixEffect* e = h.Effect();
    return e ? dynamic_cast<CXGourmetRender*>(e->GetRender()) : nullptr;
}

class GourmetPixels : public glrig::GLTest, public ::testing::WithParamInterface<GourmetCase> {};

TEST_P(GourmetPixels, LevelsTableAndPixels) {
    const GourmetCase& c = GetParam();
    FilterHarness h;
    ASSERT_TRUE(h.Begin(c.w, c.h));
    ASSERT_EQ(h.Create(kGourmetId), 0);
    CXGourmetRender* r = RenderOf(h);
    ASSERT_NE(r, nullptr);
    const glrig::Image pic = RandomPicture(c.w, c.h, c.lo, c.hi, c.alpha, 1234);
    Frame frame;
    ASSERT_TRUE(frame.Set(h, c.source, pic, c.turn));
    glrig::Image actual = h.Draw(c.level);

    const glrig::Image shown = Turned(pic, c.turn);
    std::vector<int> sums = Histograms(shown);
    uint8_t table[768], lows[3], highs[3], chosen[3];
    XGourmet_BuildTable(sums.data(), table, lows, highs, chosen);

    const __tag_XBITMAP* rb = r->GetReadBackImage();
    ASSERT_EQ(rb->width, c.w);
    ASSERT_EQ(rb->height, c.h);
    EXPECT_EQ(rb->format, XBMP_FMT_RGBA32);
    EXPECT_EQ(memcmp(rb->plane[0], shown.rgba.data(), shown.rgba.size()), 0) << "the read-back picture";
    uint8_t glows[3], ghighs[3], gchosen[3];
    r->GetLevels(glows, ghighs, gchosen);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(glows[k], lows[k]) << "channel " << k;
        EXPECT_EQ(ghighs[k], highs[k]) << "channel " << k;
        EXPECT_EQ(gchosen[k], chosen[k]) << "channel " << k;
    }
    EXPECT_EQ(memcmp(r->GetTableRows(), table, 768), 0) << "the stretch table";
    glrig::Image expected = ModelOutput(shown, table, (float)(c.level / 100.0));
    EXPECT_IMAGES_NEAR(std::string("gourmet_") + c.name, actual, expected, c.tol) << c.why;
    EXPECT_NO_GL_ERROR();
    h.End();
}

INSTANTIATE_TEST_SUITE_P(Cases, GourmetPixels, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GourmetCase>& i) { return std::string(i.param.name); });

class GourmetFrames : public glrig::GLTest {};

// A 720 x 1280 output reads back a 360 x 640 picture (eight bands of 80 rows); the levels are
// those of the picture drawn small.
TEST_F(GourmetFrames, LargeOutputReadsBackSmall) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(720, 1280));
    ASSERT_EQ(h.Create(kGourmetId), 0);
    CXGourmetRender* r = RenderOf(h);
    ASSERT_NE(r, nullptr);
    // 2 x 2 blocks of one colour: wherever the small copy samples a block it sees its colour.
    const int lo[3] = {25, 45, 65}, hi[3] = {190, 210, 230};
    glrig::Image small = RandomPicture(360, 640, lo, hi, 255, 99);
    glrig::Image pic(720, 1280);
    for (int y = 0; y < 1280; y++)
        for (int x = 0; x < 720; x++) memcpy(pic.at(x, y), small.at(x / 2, y / 2), 4);
    Frame frame;
    ASSERT_TRUE(frame.Set(h, k2D, pic, 0));
    TraceCapture traces;
    h.Draw(100);
    EXPECT_TRUE(traces.Contains("==>CXGourmetRender::GetTmpFbo(): cur fbo id=", "Size = [360x640]"));
    const __tag_XBITMAP* rb = r->GetReadBackImage();
    EXPECT_EQ(rb->width, 360);
    EXPECT_EQ(rb->height, 640);
    EXPECT_EQ(rb->pitch[0], 360 * 4);
    EXPECT_EQ(r->GetReadBackFbo()->GetWidth(), 360);
    EXPECT_EQ(memcmp(rb->plane[0], small.rgba.data(), small.rgba.size()), 0);
    uint8_t table[768];
    std::vector<int> sums = Histograms(small);
    XGourmet_BuildTable(sums.data(), table, nullptr, nullptr, nullptr);
    EXPECT_EQ(memcmp(r->GetTableRows(), table, 768), 0);
    h.End();
}

// Every frame starts eight workers and joins them all: no thread outlives a frame; the
// read-back framebuffer and the table texture keep their names; nothing of one frame's levels
// carries over to the next.
TEST_F(GourmetFrames, WorkersJoinedEveryFrameAndObjectsKept) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(120, 90));
    ASSERT_EQ(h.Create(kGourmetId), 0);
    CXGourmetRender* r = RenderOf(h);
    ASSERT_NE(r, nullptr);
    const int loA[3] = {60, 60, 60}, hiA[3] = {120, 140, 160};
    const int loB[3] = {0, 0, 0}, hiB[3] = {255, 255, 255};
    glrig::Image a = RandomPicture(120, 90, loA, hiA, 255, 1), b = RandomPicture(120, 90, loB, hiB, 255, 2);
    Frame fa, fb;
    ASSERT_TRUE(fa.Set(h, k2D, a, 0));
    h.Draw(100);  // the rasteriser's own threads are up now
    const long threads = vyrtest::ThreadCount();
    const unsigned int fbo = r->GetReadBackFbo()->GetFboId(), table = r->GetTables()[0].GetTextureId();
    ASSERT_NE(fbo, 0u);
    ASSERT_NE(table, 0u);
    for (int i = 0; i < 6; i++) {
        TraceCapture traces;
        const glrig::Image& pic = (i % 2) ? b : a;
        ASSERT_TRUE((i % 2 ? fb : fa).Set(h, k2D, pic, 0));
        h.Draw(100);
        EXPECT_EQ(vyrtest::ThreadCountAfterJoin(threads), threads) << "frame " << i;
        for (int band = 0; band < 8; band++) {
            std::string start = "s_GetF01History:<------ index=" + std::to_string(band) + " ";
            EXPECT_TRUE(traces.Contains(start, "")) << "band " << band << " of frame " << i;
            EXPECT_TRUE(traces.Contains("s_GetF01History:<------ index=" + std::to_string(band) + " ,cost="));
        }
        EXPECT_TRUE(traces.Contains("createTable() 11111111["));
        EXPECT_EQ(r->GetReadBackFbo()->GetFboId(), fbo);
        EXPECT_EQ(r->GetTables()[0].GetTextureId(), table) << "the table texture is reused";
        uint8_t want[768];
        std::vector<int> sums = Histograms(pic);
        XGourmet_BuildTable(sums.data(), want, nullptr, nullptr, nullptr);
        EXPECT_EQ(memcmp(r->GetTableRows(), want, 768), 0) << "frame " << i;
    }
    // A new output size makes the read-back framebuffer again.
    h.out.lWidth = 60;
    h.out.lHeight = 45;
    h.out.rcOutput = __tag_XRect{0, 0, 60, 45};
    h.Draw(100);
    EXPECT_EQ(r->GetReadBackFbo()->GetWidth(), 60);
    EXPECT_EQ(r->GetReadBackImage()->height, 45);
    h.End();
}

// Before the first read-back the table holds identity rows; without a frame nothing is drawn.
TEST_F(GourmetFrames, IdentityTableBeforeTheFirstFrame) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(64, 48));
    ASSERT_EQ(h.Create(kGourmetId), 0);
    CXGourmetRender* r = RenderOf(h);
    ASSERT_NE(r, nullptr);
    for (int c = 0; c < 3; c++)
        for (int i = 0; i < 256; i++) ASSERT_EQ(r->GetTableRows()[c * 256 + i], i);
    glrig::Image none = h.Draw(100);
    EXPECT_EQ(none.at(10, 10)[0], 51) << "no frame: the target keeps its sentinel colour";
    EXPECT_EQ(r->GetReadBackImage()->plane[0], nullptr) << "nothing read back without a frame";
    h.End();
}

// Destroy deletes the read-back framebuffer, its texture, the table texture and the program; a
// lost context makes them again at the next frame, which draws what it drew before.
TEST_F(GourmetFrames, LostContextAndDestroy) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(100, 80));
    ASSERT_EQ(h.Create(kGourmetId), 0);
    const int lo[3] = {30, 50, 70}, hi[3] = {180, 200, 220};
    glrig::Image pic = RandomPicture(100, 80, lo, hi, 255, 5);
    Frame frame;
    ASSERT_TRUE(frame.Set(h, k2D, pic, 0));
    glrig::Image before = h.Draw(100);

    ASSERT_TRUE(h.LoseContext());
    frame.tex = 0;  // gone with the old context
    ASSERT_TRUE(frame.Set(h, k2D, pic, 0));
    glrig::Image after = h.Draw(100);
    EXPECT_IMAGES_NEAR("gourmet_lost", after, before, 0);
    CXGourmetRender* r = RenderOf(h);
    ASSERT_NE(r, nullptr);
    const unsigned int fbo = r->GetReadBackFbo()->GetFboId(), fboTex = r->GetReadBackFbo()->GetTextureId();
    const unsigned int table = r->GetTables()[0].GetTextureId(), program = r->GetProgram()->GetProgramHandler();
    EXPECT_TRUE(fbo != 0 && glIsFramebuffer(fbo));
    EXPECT_TRUE(table != 0 && glIsTexture(table));

    h.Destroy(1);
    EXPECT_FALSE(glIsFramebuffer(fbo));
    EXPECT_FALSE(glIsTexture(fboTex));
    EXPECT_FALSE(glIsTexture(table));
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_NO_GL_ERROR();
    h.End();
}

}  // namespace
