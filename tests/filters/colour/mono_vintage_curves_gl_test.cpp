// What the shared filter suites cannot cover for the black-and-white and vintage tone-curve
// filters and the two-pass Pravo13ModifiedDark, drawn on the GL rig and compared with CPU models:
//   - Zorav2, whose radial weight follows the size of the frame it draws;
//   - Pravo13Modified and Pravo13ModifiedDark, which need the layer image
//     "GoldenOnlylayer_480x480.data" in their resource directory (made here with the PNG
//     writer): pixels, the missing, undecodable or overlong-path file, recovery, lost context,
//     the composite filter's entry points;
//   - Pravo13ModifiedDark's two passes: the turned copy into its own framebuffer, the grade and
//     vignette against a CPU model of both passes, the vignette constants, the framebuffer
//     following the output size, the level having no effect.
#include <math.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/xrenderresource.h"
#include "filters/colour/mono_vintage_curves_models.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_harness.h"
#include "filters/common/filters_case_table.h"
#include "filters/filter_list.h"
#include "filters/spatial/xspatialfilters.h"
#include "gltoolkit/xgl.h"
#include "gltoolkit/xglutility.h"
#include "gltoolkit/xsundryutil.h"
#include "support/tracecapture.h"
#include "tools/common/xpngwriter.h"

namespace {

using vyrtest::FilterCase;
using vyrtest::FilterHarness;

const unsigned long kZorav2 = 0x1000016d;
const unsigned long kPravo13 = 0x100001ac;
const unsigned long kPravo13Dark = 0x100001ad;
const char* kLayerFile = "GoldenOnlylayer_480x480.data";

// What a model needs besides the colour, set before ModelImage runs (tests run one at a time).
struct ModelFrame {
    float W = 0, H = 0, s = 0;  // Zorav2: the frame's size and radial weight
    float outW = 0, outH = 0;   // Pravo13ModifiedDark: the output size
} g_frame;

glsl::vec4 Zorav2Model(glsl::vec4 c, glsl::vec2 uv, const glsl::Table* t) {
    return vyrtest::monovintage::Model_Zorav2(c, uv, t, g_frame.W, g_frame.H, g_frame.s);
}
glsl::vec4 DarkModel(glsl::vec4 c, glsl::vec2 uv, const glsl::Table* t) {
    return vyrtest::monovintage::Model_Pravo13ModifiedDark(c, uv, t, g_frame.outW, g_frame.outH);
}

FilterCase ModelCase(PFN_XBuildTableRows rows, long n, vyrtest::PFN_FilterModel model) {
    FilterCase c;
    c.pfnRows = rows;
    c.lTableRows = n;
    c.pfnModel = model;
    return c;
}

// The radial weight the filter hands its shader for a w x h frame, as written: double, then float.
float ZoravWeight(double w, double h) {
    double q = (w + h) / 3.3;
    return (float)(256.0 / (q * q));
}

// A tolerance and the reason beside it.
struct Tolerance {
    int maxDiff;
    double mean;
    double outlierShare;
    int outlierDiff;
    const char* why;
};
const Tolerance kFloored = {3, 0.5, 0.005, 8,
                            "float arithmetic between lookups; floored selective-colour terms at whole numbers flip by "
                            "one level in a few pixels"};
const Tolerance kArithmetic = {3, 0.5, 0.0, 0,
                               "float arithmetic between lookups: a value near an entry boundary may round to its "
                               "neighbour"};
// The vignette is interpolated per vertex in the GPU and evaluated per pixel on the CPU.
const Tolerance kVignette = {3, 0.6, 0.0, 0,
                             "lookups after float arithmetic, and the vignette offset interpolated by the GPU; a value "
                             "near an entry boundary may round to its neighbour"};

void ExpectModel(const std::string& what, const glrig::Image& actual, const glrig::Image& expected, const Tolerance& t) {
    vyrtest::Diff d = vyrtest::CompareStats(actual, expected, t.maxDiff);
    const long allowedOver = (long)(t.outlierShare * (double)d.pixels);
    const int hardMax = t.outlierDiff > t.maxDiff ? t.outlierDiff : t.maxDiff;
    bool ok = d.max <= hardMax && d.over <= allowedOver && d.mean <= t.mean;
    std::string msg;
    if (!ok) glrig::CompareImages(what, actual, expected, t.maxDiff, &msg);
    EXPECT_TRUE(ok) << what << ": " << vyrtest::Describe(d) << " (allowed: max " << t.maxDiff << ", " << allowedOver
                    << " pixels within " << hardMax << ", mean " << t.mean << "; " << t.why << ") " << msg;
}

// A picture of w x h: r along x, g along y, b mixed, opaque (or alpha a).
glrig::Image Probe(int w, int h, uint8_t a = 255) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = (uint8_t)(y * 255 / (h > 1 ? h - 1 : 1));
            p[2] = (uint8_t)((3 * x + 5 * y) & 255);
            p[3] = a;
        }
    return img;
}

// img scaled up by an integer factor with nearest sampling (as the pass samples a smaller frame).
glrig::Image Upscale(const glrig::Image& img, int k) {
    glrig::Image out(img.width * k, img.height * k);
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++) memcpy(out.at(x, y), img.at(x / k, y / k), 4);
    return out;
}

bool IsSentinel(const glrig::Image& img) {
    // FilterHarness::Draw clears the target to (0.2, 0.4, 0.6, 0.8) first.
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            const uint8_t* p = img.at(x, y);
            if (abs(p[0] - 51) > 1 || abs(p[1] - 102) > 1 || abs(p[2] - 153) > 1 || abs(p[3] - 204) > 1) return false;
        }
    return true;
}

std::string MakeDir(const std::string& name) {
    std::string dir = glrig::TestOutputDir() + "/" + name;
    mkdir(dir.c_str(), 0755);
    return dir;
}

// The layer image: a PNG whatever its extension (its pixels are never read by the shaders).
bool WriteLayer(const std::string& dir, int w = 48, int h = 32) {
    XPngWriteImage img;
    img.width = w;
    img.height = h;
    img.colorType = XPNGW_RGBA;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            img.samples.push_back((uint16_t)(x * 5 & 255));
            img.samples.push_back((uint16_t)(y * 7 & 255));
            img.samples.push_back(200);
            img.samples.push_back(255);
        }
    return XPngWriter_ToFile((dir + "/" + kLayerFile).c_str(), img);
}

// ---------------------------------------------------------------- Zorav2

class Zorav2Test : public glrig::GLTest {
protected:
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    // Draws src (texture of sw x sh) into an output of ow x oh at the level: the frame shown
    // once, then again, so that the constants (filled from the frame before) hold its size.
    glrig::Image DrawFrame(const glrig::Image& src, long level = 100) {
        glrig::FreeTexture(tex);
        tex = vyrtest::UploadImage(src);
        EXPECT_NE(tex, 0u);
        h.frames.SetTexture(tex, false, src.width, src.height);
        h.Draw(level);
        return h.Draw(level);
    }
    glrig::Image Expected(const glrig::Image& shown, int frameW, int frameH, float opacity = 1.0f) {
        g_frame.W = (float)frameW;
        g_frame.H = (float)frameH;
        g_frame.s = ZoravWeight(frameW, frameH);
        return vyrtest::ModelImage(ModelCase(XZorav2_BuildTableRows, XZORAV2_TABLE_ROWS, Zorav2Model), shown, opacity);
    }
    CXProgramTableRender* Render() { return h.TableRender(); }
    FilterHarness h;
    unsigned int tex = 0;
};

// The tint weight follows the frame size: a square probe, a wide ramp picture and a frame
// smaller than the output (sampled nearest), each against the model with its own size once a
// frame of that size has been drawn before.
TEST_F(Zorav2Test, PixelsFollowTheFrameSize) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(256, 256));
    ASSERT_EQ(h.Create(kZorav2), 0);
    glrig::Image probe = vyrtest::ProbeXY();
    ExpectModel("Zorav2_probe", DrawFrame(probe), Expected(probe, 256, 256), kFloored);

    glrig::Image small = Probe(128, 128);
    ExpectModel("Zorav2_small_frame", DrawFrame(small), Expected(Upscale(small, 2), 128, 128), kFloored);
    const _tag_XEffect_DefaultConstant* k = Render()->GetConstants();
    EXPECT_EQ(k->fEffectParam[0], 128.0f);
    EXPECT_EQ(k->fEffectParam[1], 128.0f);
    EXPECT_EQ(k->fEffectParam[2], ZoravWeight(128, 128)) << "the weight of the frame before";
    EXPECT_EQ(k->fEffectParam[3], 0.0f);

    h.End();
    ASSERT_TRUE(h.Begin(256, 8));
    ASSERT_EQ(h.Create(kZorav2), 0);
    glrig::Image ramps = vyrtest::ProbeRamps();
    ExpectModel("Zorav2_ramps", DrawFrame(ramps), Expected(ramps, 256, 8), kFloored);
}

// A frame whose predecessor had a 1280 x 720 input: u_effectParam = (1280, 720,
// 256 / (2000 / 3.3)^2, 0). The block is filled before the frame is recorded, so a size reaches
// it one frame late; on the first frame it holds zeros (no division by a zero size).
TEST_F(Zorav2Test, ConstantsFollowThePreviousFrame) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(64, 64));
    ASSERT_EQ(h.Create(kZorav2), 0);
    const _tag_XEffect_DefaultConstant* k = Render()->GetConstants();
    for (int i = 0; i < 4; i++) EXPECT_EQ(k->fEffectParam[i], 0.0f) << "no frame yet";
    glrig::Image pic = Probe(64, 64);
    tex = vyrtest::UploadImage(pic);
    h.frames.SetTexture(tex, false, 1280, 720);  // the record's size is what the weight uses
    h.Draw(100);
    for (int i = 0; i < 4; i++) EXPECT_EQ(k->fEffectParam[i], 0.0f) << "first frame: no frame before it";
    h.Draw(100);
    EXPECT_EQ(k->fEffectParam[0], 1280.0f);
    EXPECT_EQ(k->fEffectParam[1], 720.0f);
    EXPECT_FLOAT_EQ(k->fEffectParam[2], (float)(256.0 / pow(2000.0 / 3.3, 2.0)));
    EXPECT_TRUE(std::isfinite(k->fEffectParam[2]));
    EXPECT_EQ(k->fEffectParam[3], 0.0f);
    h.frames.SetTexture(tex, false, 640, 480);
    h.Draw(100);
    EXPECT_EQ(k->fEffectParam[0], 1280.0f) << "the new size arrives one frame late";
    EXPECT_EQ(k->fEffectParam[1], 720.0f);
    h.Draw(100);
    EXPECT_EQ(k->fEffectParam[0], 640.0f);
    EXPECT_EQ(k->fEffectParam[1], 480.0f);
    EXPECT_EQ(k->fEffectParam[2], ZoravWeight(640, 480));
}

// Variant L: the level scales colour and alpha; a half-alpha source leaves with alpha squared.
TEST_F(Zorav2Test, LevelAndAlpha) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(128, 128));
    ASSERT_EQ(h.Create(kZorav2), 0);
    glrig::Image src = Probe(128, 128, 128);
    glrig::Image full = DrawFrame(src, 100);
    ExpectModel("Zorav2_alpha_half", full, Expected(src, 128, 128), kFloored);
    EXPECT_NEAR(full.at(10, 20)[3], 64, 1) << "alpha leaves squared";
    glrig::Image at40 = h.Draw(40), expected40 = full;
    for (size_t i = 0; i < full.rgba.size(); i++) expected40.rgba[i] = (uint8_t)lround(full.rgba[i] * 0.4);
    EXPECT_IMAGES_NEAR("Zorav2_level40", at40, expected40, 1);
    glrig::Image at0 = h.Draw(0), black(128, 128);
    EXPECT_IMAGES_NEAR("Zorav2_level0", at0, black, 0);
}

TEST_F(Zorav2Test, LostContextAndRecreate) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(64, 64));
    ASSERT_EQ(h.Create(kZorav2), 0);
    glrig::Image src = Probe(64, 64);
    glrig::Image before = DrawFrame(src);
    ASSERT_TRUE(h.LoseContext());
    tex = 0;
    glrig::Image after = DrawFrame(src);
    EXPECT_IMAGES_NEAR("Zorav2_lost_context", after, before, 0);
    h.Destroy(1);
    ASSERT_EQ(h.Create(kZorav2), 0);
    EXPECT_IMAGES_NEAR("Zorav2_recreate", DrawFrame(src), before, 0);
}

// ---------------------------------------------------------------- Filter1995's floor

// Filter1995 never outputs a channel below 30/255 (an opaque source, level 100).
TEST(MonoVintageCurvesFloor, Filter1995NeverBelow30) {
    VYR_REQUIRE_GL();
    FilterHarness h;
    ASSERT_TRUE(h.Begin(256, 256));
    ASSERT_EQ(h.Create(0x10000177), 0);
    glrig::Image src = vyrtest::ProbeXY();
    unsigned int tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 256, 256);
    glrig::Image drawn = h.Draw(100);
    int lowest = 255;
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++)
            for (int c = 0; c < 3; c++) lowest = std::min(lowest, (int)drawn.at(x, y)[c]);
    EXPECT_EQ(lowest, 30) << "the floor is reached by the darkest colours and never passed";
    h.End();
    glrig::FreeTexture(tex);
}

// ---------------------------------------------------------------- the resource-directory filters

// A resource directory with the layer image, and one without.
class ResDirFixture : public glrig::GLTest {
protected:
    void SetUp() override {
        glrig::GLTest::SetUp();
        if (IsSkipped()) return;
        dir = MakeDir("curves_af_res");
        ASSERT_TRUE(WriteLayer(dir));
        empty = MakeDir("curves_af_res_empty");
        remove((empty + "/" + kLayerFile).c_str());
    }
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    void SetFrame(const glrig::Image& src) {
        glrig::FreeTexture(tex);
        tex = vyrtest::UploadImage(src);
        ASSERT_NE(tex, 0u);
        h.frames.SetTexture(tex, false, src.width, src.height);
    }
    FilterHarness h;
    unsigned int tex = 0;
    std::string dir, empty;
};

class Pravo13Test : public ResDirFixture, public ::testing::WithParamInterface<unsigned long> {
protected:
    bool Dark() const { return GetParam() == kPravo13Dark; }
    const char* RenderName() const { return Dark() ? "CXPravo13ModifiedDarkRender" : "CXPravo13ModifiedRender"; }
    CXPravo13TableRender* Render() { return dynamic_cast<CXPravo13TableRender*>(h.TableRender()); }
    // What the filter draws for a frame shown unturned at the output size.
    glrig::Image Expected(const glrig::Image& shown) {
        g_frame.outW = (float)h.out.lWidth;
        g_frame.outH = (float)h.out.lHeight;
        return vyrtest::ModelImage(
            ModelCase(XPravo13Modified_BuildTableRows, XPRAVO13MODIFIED_TABLE_ROWS,
                      Dark() ? DarkModel : vyrtest::monovintage::Model_Pravo13Modified),
            shown, 1.0f);
    }
    const Tolerance& Tol() const { return Dark() ? kVignette : kArithmetic; }
    std::string Name(const char* what) const { return std::string(Dark() ? "Pravo13ModifiedDark_" : "Pravo13Modified_") + what; }
};

std::string FilterName(const ::testing::TestParamInfo<unsigned long>& i) {
    return i.param == kPravo13Dark ? "Pravo13ModifiedDark" : "Pravo13Modified";
}

// With the layer image in the resource directory: the picture the model gives, a portrait
// output (the vignette's ellipse follows the aspect) and the probe; the layer texture holds the
// file's image at its size.
TEST_P(Pravo13Test, PixelsAgainstModel) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(96, 160));
    ASSERT_EQ(h.Create(GetParam(), dir.c_str()), 0);
    glrig::Image src = Probe(96, 160);
    SetFrame(src);
    ExpectModel(Name("portrait"), h.Draw(100), Expected(src), Tol());
    const CXGLTexture* t = Render()->GetTables();
    EXPECT_NE(t[0].GetTextureId(), 0u);
    EXPECT_EQ(t[0].GetWidth(), 256);
    EXPECT_EQ(t[0].GetHeight(), 9);
    EXPECT_NE(t[1].GetTextureId(), 0u) << "the layer image";
    EXPECT_EQ(t[1].GetWidth(), 48);
    EXPECT_EQ(t[1].GetHeight(), 32);

    h.End();
    ASSERT_TRUE(h.Begin(256, 256));
    ASSERT_EQ(h.Create(GetParam(), dir.c_str()), 0);
    glrig::Image probe = vyrtest::ProbeXY();
    SetFrame(probe);
    ExpectModel(Name("probe_xy"), h.Draw(100), Expected(probe), Tol());
    glrig::Image half = vyrtest::ProbeXY(128);
    SetFrame(half);
    glrig::Image drawn = h.Draw(100);
    ExpectModel(Name("alpha_half"), drawn, Expected(half), Tol());
    EXPECT_NEAR(drawn.at(128, 128)[3], 64, 1) << "alpha leaves squared";
}

// Without the file the GL resources are not made and nothing is drawn; once the file is there
// the next frame makes them and draws.
TEST_P(Pravo13Test, MissingLayerFileDrawsNothingUntilItIsThere) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(64, 64));
    std::string later = MakeDir("curves_af_res_later");
    remove((later + "/" + kLayerFile).c_str());
    TraceCapture traces;
    EXPECT_EQ(h.Create(GetParam(), later.c_str()), 3);
    EXPECT_TRUE(traces.Contains(std::string("==>") + RenderName() + "::CreateLayerTexture(): [ERROR] fail to load png table"))
        << traces.All();
    EXPECT_TRUE(traces.Contains(std::string("==>") + RenderName() + "::CreateProgramAndTable(): [ERROR] fail to create table texture!"));
    ASSERT_NE(Render(), nullptr);
    EXPECT_EQ(Render()->GetTables()[0].GetTextureId(), 0u) << "no half-made table is left";
    EXPECT_EQ(Render()->GetTables()[1].GetTextureId(), 0u);
    EXPECT_EQ(Render()->GetProgram()->GetProgramHandler(), 0u);
    glrig::Image src = Probe(64, 64);
    SetFrame(src);
    traces.Clear();
    EXPECT_TRUE(IsSentinel(h.Draw(100))) << "the filter draws nothing";
    EXPECT_TRUE(IsSentinel(h.Draw(100))) << "and again on the next frame";
    EXPECT_FALSE(traces.Contains("CreateLayerTexture")) << "the file is not read again every frame\n" << traces.All();

    // The file put back: read at the first frame a second after the failure.
    ASSERT_TRUE(WriteLayer(later));
    usleep((XRENDER_CREATE_RETRY_MS + 50) * 1000);
    traces.Clear();
    glrig::Image drawn = h.Draw(100);
    ExpectModel(Name("after_file"), drawn, Expected(src), Tol());
    EXPECT_TRUE(traces.Contains("==>CXRender::EnsureGlResource(): successful on a retry")) << traces.All();
    remove((later + "/" + kLayerFile).c_str());
}

// A file that is not a PNG, and a joined path that does not fit in 260 bytes, count as missing.
TEST_P(Pravo13Test, UndecodableFileAndOverlongPath) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(32, 32));
    std::string bad = MakeDir("curves_af_res_bad");
    FILE* f = fopen((bad + "/" + kLayerFile).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("not a picture", f);
    fclose(f);
    EXPECT_EQ(h.Create(GetParam(), bad.c_str()), 3);
    h.Destroy(1);

    // Directories whose joined path is 259 and 260 bytes long (without the closing zero).
    const size_t fileLen = strlen(kLayerFile);
    for (size_t total : {(size_t)259, (size_t)260}) {
        std::string base = MakeDir("curves_af_long");
        size_t need = total - fileLen - 1;  // the directory's length
        ASSERT_GT(need, base.size() + 2);
        std::string d = base + "/";
        // Pad with one or more directory levels of at most 200 characters.
        while (d.size() < need) {
            size_t part = std::min((size_t)200, need - d.size());
            if (need - d.size() - part == 1) part--;  // never leave room for a lone "/"
            d += std::string(part, 'd');
            mkdir(d.c_str(), 0755);
            if (d.size() < need) d += "/";
        }
        ASSERT_EQ(d.size(), need);
        ASSERT_TRUE(WriteLayer(d));
        XRESULT r = h.Create(GetParam(), d.c_str());
        if (total == 259)
            EXPECT_EQ(r, 0) << "a path of 259 bytes and its zero fit";
        else
            EXPECT_EQ(r, 3) << "a longer path counts as a missing file";
        h.Destroy(1);
    }
}

TEST_P(Pravo13Test, LostContextRecreateAndCycles) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(64, 96));
    ASSERT_EQ(h.Create(GetParam(), dir.c_str()), 0);
    glrig::Image src = Probe(64, 96);
    SetFrame(src);
    glrig::Image before = h.Draw(100);
    ASSERT_TRUE(h.LoseContext());
    tex = 0;
    SetFrame(src);
    EXPECT_IMAGES_NEAR(Name("lost_context"), h.Draw(100), before, 0);
    for (int i = 0; i < 3; i++) {
        h.Destroy(i == 1 ? 0 : 1);
        ASSERT_EQ(h.Create(GetParam(), dir.c_str()), 0);
        EXPECT_IMAGES_NEAR(Name("cycle"), h.Draw(100), before, 0);
        ASSERT_EQ(h.mgr.Effect_ResetGlResource(), 0);
        EXPECT_IMAGES_NEAR(Name("cycle_reset"), h.Draw(100), before, 0);
    }
}

// The composite filter builds a part's program and textures into objects of its own, naming the
// resource directory itself.
TEST_P(Pravo13Test, ProgramAndTablesIntoObjectsOfTheCaller) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(32, 32));
    ASSERT_EQ(h.Create(GetParam(), dir.c_str()), 0);
    CXPravo13TableRender* r = Render();
    ASSERT_NE(r, nullptr);
    CXGLProgram program;
    CXGLTexture textures[2];
    EXPECT_EQ(r->CreateProgramAndTable(&program, textures, (char*)dir.c_str()), 0);
    EXPECT_NE(program.GetProgramHandler(), 0u);
    EXPECT_NE(textures[0].GetTextureId(), 0u);
    EXPECT_EQ(textures[1].GetWidth(), 48);
    EXPECT_EQ(r->DestroyProgramAndTable(&program, textures, 1), 0);
    EXPECT_EQ(textures[1].GetTextureId(), 0u);
    EXPECT_EQ(r->CreateProgramAndTable(&program, textures, (char*)empty.c_str()), 3);
    EXPECT_EQ(program.GetProgramHandler(), 0u);
    EXPECT_EQ(textures[0].GetTextureId(), 0u);
    EXPECT_EQ(textures[1].GetTextureId(), 0u);
    EXPECT_EQ(r->CreateProgramAndTable(nullptr, textures, (char*)dir.c_str()), 2);
    EXPECT_EQ(r->DestroyProgramAndTable(nullptr, textures, 1), 2);
    // CreateMyTable is the curve builder.
    unsigned char xs[3] = {0, 94, 169}, ys[3] = {16, 115, 251}, mine[256], builder[256];
    EXPECT_EQ(r->CreateMyTable(xs, ys, 3, mine), 0);
    XSundryUtil_MCreateCurveTable(xs, ys, 3, builder);
    EXPECT_EQ(memcmp(mine, builder, 256), 0);
    EXPECT_EQ(r->CreateMyTable(xs, ys, 1, mine), -1);
}

INSTANTIATE_TEST_SUITE_P(ResourceDirectory, Pravo13Test, ::testing::Values(kPravo13, kPravo13Dark), FilterName);

// ---------------------------------------------------------------- Pravo13ModifiedDark's passes

class Pravo13DarkTest : public ResDirFixture {
protected:
    CXPravo13ModifiedDarkRender* DarkRender() { return dynamic_cast<CXPravo13ModifiedDarkRender*>(h.TableRender()); }
};

// A 1080 x 1920 output: s = 600, u_assistEffParam2 = (0.5, 0.5, 3.24, 10.24); the framebuffer
// takes that size and its address is handed out.
TEST_F(Pravo13DarkTest, VignetteConstantsAndFramebuffer) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(32, 32));
    ASSERT_EQ(h.Create(kPravo13Dark, dir.c_str()), 0);
    CXPravo13ModifiedDarkRender* r = DarkRender();
    ASSERT_NE(r, nullptr);
    _tag_XEffect_DefaultConstant block{};
    CXGLFbo* fbo = nullptr;
    ASSERT_EQ(r->GetProp(&block, __tag_XSize{1080, 1920}, &fbo), 0);
    EXPECT_EQ(fbo, r->GetFbo());
    EXPECT_EQ(fbo->GetWidth(), 1080);
    EXPECT_EQ(fbo->GetHeight(), 1920);
    EXPECT_NE(fbo->GetFboId(), 0u);
    EXPECT_EQ(block.fAssistEffParam2[0], 0.5f);
    EXPECT_EQ(block.fAssistEffParam2[1], 0.5f);
    EXPECT_NEAR(block.fAssistEffParam2[2], 3.24f, 1e-5);
    EXPECT_NEAR(block.fAssistEffParam2[3], 10.24f, 1e-5);
    for (int i = 0; i < 4; i++) EXPECT_EQ(block.fEffectParam[i], 0.0f) << "nothing else is written";
    // The edge and corner factors of that output: 1 - (2.56 - 0.5) * 0.3125 and 1 - (3.37 - 0.5) * 0.3125.
    float top = 1.0f - (0.25f * block.fAssistEffParam2[3] - 0.5f) * 0.3125f;
    float corner = 1.0f - (0.25f * (block.fAssistEffParam2[2] + block.fAssistEffParam2[3]) - 0.5f) * 0.3125f;
    EXPECT_NEAR(top, 0.356f, 0.001);
    EXPECT_NEAR(corner, 0.103f, 0.001);
    EXPECT_EQ(r->GetProp(nullptr, __tag_XSize{1080, 1920}, &fbo), 2);
    EXPECT_EQ(r->GetProp(&block, __tag_XSize{0, 1920}, nullptr), 2) << "no framebuffer of side 0";
    EXPECT_EQ(fbo->GetWidth(), 1080) << "unchanged";
}

// The framebuffer follows the output description's size at every frame, and is made again after
// its names were deleted.
TEST_F(Pravo13DarkTest, FramebufferFollowsTheOutputSize) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(96, 160));
    ASSERT_EQ(h.Create(kPravo13Dark, dir.c_str()), 0);
    glrig::Image src = Probe(96, 160);
    SetFrame(src);
    h.Draw(100);
    CXPravo13ModifiedDarkRender* r = DarkRender();
    EXPECT_EQ(r->GetFbo()->GetWidth(), 96);
    EXPECT_EQ(r->GetFbo()->GetHeight(), 160);
    // A smaller output inside the same target.
    h.out.lWidth = 48;
    h.out.lHeight = 80;
    h.out.rcOutput = __tag_XRect{0, 0, 48, 80};
    glrig::Image drawn = h.Draw(100);
    EXPECT_EQ(r->GetFbo()->GetWidth(), 48);
    EXPECT_EQ(r->GetFbo()->GetHeight(), 80);
    glrig::Image inner(48, 80);
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 48; x++) memcpy(inner.at(x, y), drawn.at(x, y), 4);
    g_frame.outW = 48;
    g_frame.outH = 80;
    glrig::Image fboPixels = glrig::ReadPixels(r->GetFbo()->GetFboId(), 0, 0, 48, 80);
    ExpectModel("Pravo13ModifiedDark_small_output",
                inner,
                vyrtest::ModelImage(ModelCase(XPravo13Modified_BuildTableRows, XPRAVO13MODIFIED_TABLE_ROWS, DarkModel),
                                    fboPixels, 1.0f),
                kVignette);
    // After its GL objects are deleted, the next frame makes the framebuffer again.
    ASSERT_EQ(r->DestroyGlResource(), 0);
    EXPECT_EQ(r->GetFbo()->GetFboId(), 0u);
    glrig::Image again = h.Draw(100);
    EXPECT_NE(r->GetFbo()->GetFboId(), 0u);
    EXPECT_IMAGES_NEAR("Pravo13ModifiedDark_remade_fbo", again, drawn, 0);
}

// The level reaches only the copy pass, whose program has no opacity: the output is the same at
// every level.
TEST_F(Pravo13DarkTest, LevelHasNoEffect) {
    if (IsSkipped()) return;
    ASSERT_TRUE(h.Begin(64, 64));
    ASSERT_EQ(h.Create(kPravo13Dark, dir.c_str()), 0);
    SetFrame(Probe(64, 64));
    glrig::Image full = h.Draw(100);
    EXPECT_IMAGES_NEAR("Pravo13ModifiedDark_level40", h.Draw(40), full, 0);
    EXPECT_IMAGES_NEAR("Pravo13ModifiedDark_level0", h.Draw(0), full, 0);
}

// The first pass turns the frame as its turn code and device angle say, as the shared copy pass
// does; the second pass grades what the first left in the framebuffer.
TEST_F(Pravo13DarkTest, FirstPassTurnsTheFrame) {
    if (IsSkipped()) return;
    const int N = 64;
    ASSERT_TRUE(h.Begin(N, N));
    ASSERT_EQ(h.Create(kPravo13Dark, dir.c_str()), 0);
    glrig::Image src = Probe(N, N);
    SetFrame(src);
    struct Turn {
        long code, angle;
    } turns[] = {{2, 0}, {1, 0}, {0, 90}, {3, 180}};
    for (const Turn& t : turns) {
        {
            std::lock_guard<std::mutex> g(h.frames.mu);
            h.frames.frame.lSensorInstallRotAngle = t.code;
            h.frames.frame.lDeviceRotAngle = t.angle;
        }
        glrig::Image drawn = h.Draw(100);
        CXPravo13ModifiedDarkRender* r = DarkRender();
        glrig::Image first = glrig::ReadPixels(r->GetFbo()->GetFboId(), 0, 0, N, N);
        // The oracle: the shared copy pass with the same turn.
        glrig::Fbo ref = glrig::MakeFbo(N, N);
        __tag_XRect rc = {0, 0, N, N};
        CXGLUtility::CopyTextureToFbo(h.res.GetQuadProgramExt()->GetProgramHandler(), 0, tex, 0, &rc,
                                      __tag_XSize{N, N}, t.code, t.angle, ref.fbo, nullptr, __tag_XSize{N, N});
        std::string what = "Pravo13ModifiedDark_turn" + std::to_string(t.code) + "_angle" + std::to_string(t.angle);
        EXPECT_IMAGES_NEAR(what + "_first_pass", first, glrig::ReadFbo(ref), 0);
        glrig::FreeFbo(ref);
        g_frame.outW = N;
        g_frame.outH = N;
        ExpectModel(what,
                    drawn,
                    vyrtest::ModelImage(ModelCase(XPravo13Modified_BuildTableRows, XPRAVO13MODIFIED_TABLE_ROWS, DarkModel),
                                        first, 1.0f),
                    kVignette);
    }
}

// Points inside the ellipse d <= 0.5 keep their graded colour; the corners are darkened most.
TEST_F(Pravo13DarkTest, CentreKeptCornersDarkened) {
    if (IsSkipped()) return;
    const int W = 108, H = 192;  // the aspect of 1080 x 1920
    ASSERT_TRUE(h.Begin(W, H));
    ASSERT_EQ(h.Create(kPravo13Dark, dir.c_str()), 0);
    glrig::Image grey(W, H);
    grey.Fill(200, 200, 200, 255);
    SetFrame(grey);
    glrig::Image drawn = h.Draw(100);
    const int centre = drawn.at(W / 2, H / 2)[0];
    EXPECT_GT(centre, 100);
    EXPECT_EQ(drawn.at(W / 2, H / 2 + 20)[0], centre) << "inside the ellipse";
    // The factor at a pixel centre, from the written vignette (s = 0.2 (W + H)).
    auto factor = [&](int x, int y) {
        double s = 0.2 * (W + H), dx = ((x + 0.5) / W - 0.5) * W / s, dy = ((y + 0.5) / H - 0.5) * H / s;
        return 1.0 - std::max(dx * dx + dy * dy - 0.5, 0.0) * 0.3125;
    };
    // Within 2: the colour and the factor are each rounded once more on the GPU.
    struct P {
        int x, y;
        const char* where;
    } points[] = {{W / 2, H - 1, "middle of the top edge"}, {W / 2, 0, "middle of the bottom edge"},
                  {W - 1, H - 1, "a corner"}, {0, 0, "a corner"}, {0, H / 2, "middle of the left edge"}};
    for (const P& p : points)
        EXPECT_NEAR(drawn.at(p.x, p.y)[0], centre * factor(p.x, p.y), 2) << p.where;
    EXPECT_LT(factor(W / 2, H - 1), 0.37);
    EXPECT_LT(factor(W - 1, H - 1), 0.12);
}

}  // namespace
