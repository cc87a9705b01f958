// Zorav, EarlyBird, Lomo2, Blend, WeddingWarm and Fresh on the GL rig: pixels read back and
// compared with the CPU models (resource images written as PNG files into a temporary resource
// directory); missing, broken and unreachable images; the images after a lost context; Blend's
// fixed test paths and its flush-only end step; Fresh's packed tables read back from their
// textures; the traces.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/layers_models.h"
#include "filters/direct/xdirectfilters.h"
#include "platform/xbitmap.h"
#include "support/tracecapture.h"

namespace {

using vyrde::Picture;
using vyrtest::FilterHarness;

// The resource names and test paths, as the filters read them.
const char* const g_szZoravImageFiles[3] = {"blackboard1024.png", "overlayMap.png", "zoravMap.png"};
const char* const g_szEarlyBirdImageFiles[5] = {"earlyBirdCurves.png", "earlybirdOverlayMap.png", "vignetteMap.png",
                                                "earlybirdBlowout.png", "earlybirdMap.png"};
#define XLOMO2_MASK_FILE "lomo2_480x960.data"
const char* const g_szBlendImagePaths[3] = {"F:/Ombrix/blend/bg.png", "F:/Ombrix/blend/layer1.png",
                                            "F:/Ombrix/blend/layer2.png"};

const unsigned long kZorav = 0x10000eee, kEarlyBird = 0x10000eec, kLomo2 = 0x10000083, kBlend = 0x10000101,
                    kWeddingWarm = 0x10000081, kFresh = 0x10000042;

// ---------------------------------------------------------------- resource pictures

// A directory in the temporary folder, removed with everything in it.
struct TempDir {
    std::string path;
    TempDir() {
        const char* base = getenv("TMPDIR");
        std::string tmpl = std::string(base && base[0] ? base : "/tmp") + "/vyr-direct-de-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data()) != nullptr) path = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
};

bool WriteBytes(const std::string& file, const char* bytes) {
    FILE* f = fopen(file.c_str(), "wb");
    if (f == nullptr) return false;
    fputs(bytes, f);
    fclose(f);
    return true;
}

// A map row picture: row r holds a curve in channel r (red in row 0, green in 1, blue in 2), the
// other channels hold values far from it, so that a read from the wrong row or channel shows.
Picture MapRows() {
    Picture p;
    p.w = 256;
    p.h = 3;
    p.channels = 3;
    p.rgba.assign(256 * 3 * 4, 255);
    for (int x = 0; x < 256; x++) {
        const int curve[3] = {255 - (x * 4) / 5, 30 + (x * 7) / 10, (x * x) / 256};
        for (int r = 0; r < 3; r++)
            for (int k = 0; k < 3; k++) p.at(x, r)[k] = (uint8_t)(k == r ? curve[r] : (r * 97 + k * 61 + 13) % 256);
    }
    return p;
}

// Tone curves in the middle row of three (read at y = 0.5), the rows around it black and white.
Picture CurveRows() {
    Picture p;
    p.w = 256;
    p.h = 3;
    p.channels = 3;
    p.rgba.assign(256 * 3 * 4, 255);
    for (int x = 0; x < 256; x++) {
        uint8_t* m = p.at(x, 1);
        m[0] = (uint8_t)(20 + (x * 9) / 10);
        m[1] = (uint8_t)((x * 3) / 4 + 40);
        m[2] = (uint8_t)(255 - (x * 2) / 3);
        for (int k = 0; k < 3; k++) p.at(x, 0)[k] = 0;
    }
    return p;
}

struct ResPictures {
    Picture zorav[3], early[5], mask;
    ResPictures() {
        zorav[0] = vyrde::Smooth(64, 48, 3, 1);    // "blackboard1024.png", RGB
        zorav[1] = vyrde::Smooth(256, 256, 3, 2);  // "overlayMap.png"
        zorav[2] = MapRows();                      // "zoravMap.png"
        early[0] = CurveRows();                    // "earlyBirdCurves.png"
        early[1] = vyrde::Smooth(256, 1, 3, 5);    // "earlybirdOverlayMap.png"
        early[2] = vyrde::Smooth(256, 256, 4, 6);  // "vignetteMap.png", RGBA (alpha unread)
        early[3] = vyrde::Smooth(256, 256, 3, 7);  // "earlybirdBlowout.png"
        early[4] = vyrde::Smooth(256, 256, 1, 8);  // "earlybirdMap.png", 8-bit grey
        mask = vyrde::Smooth(64, 128, 4, 9);       // "lomo2_480x960.data", RGBA, two masks
    }
};
const ResPictures& Res() {
    static const ResPictures s;
    return s;
}

// Writes the filter's resource files; skip: the index of a file to leave out (-1: none).
bool WriteFiles(const TempDir& d, unsigned long id, int skip = -1) {
    bool ok = true;
    if (id == kZorav)
        for (int i = 0; i < 3; i++)
            if (i != skip) ok = ok && vyrde::WritePng(d.File(g_szZoravImageFiles[i]), Res().zorav[i]);
    if (id == kEarlyBird)
        for (int i = 0; i < 5; i++)
            if (i != skip) ok = ok && vyrde::WritePng(d.File(g_szEarlyBirdImageFiles[i]), Res().early[i]);
    if (id == kLomo2 && skip != 0) ok = ok && vyrde::WritePng(d.File(XLOMO2_MASK_FILE), Res().mask);
    return ok;
}

std::vector<uint8_t> Lomo2Rows() {
    std::vector<uint8_t> r(XLOMO2_TABLE_ROWS * 256, 0);
    EXPECT_EQ(XLomo2_BuildTableRows(r.data(), nullptr), 0);
    return r;
}
std::vector<uint8_t> WeddingWarmRows() {
    std::vector<uint8_t> r(XWEDDINGWARM_TABLE_ROWS * 256, 0);
    EXPECT_EQ(XWeddingWarm_BuildTableRows(r.data(), nullptr), 0);
    return r;
}
std::vector<uint8_t> FreshWork() {
    std::vector<uint8_t> w(XFRESH_WORK_BYTES, 0);
    EXPECT_EQ(XFresh_BuildTables(w.data()), 0);
    return w;
}

// ---------------------------------------------------------------- models of the six

// The image filter's model with the images it holds: loaded = how many of its images were made
// (the loop stops at the first failure; Lomo2: 0 no table, 1 the table, 2 table and mask).
glrig::Image Model(unsigned long id, const glrig::Image& src, bool alphaOne, int loaded = 99) {
    if (id == kZorav) {
        vyrde::ZoravImages im;
        for (int i = 0; i < 3 && i < loaded; i++) im.img[i] = &Res().zorav[i];
        return vyrde::ModelImage(src, true, alphaOne,
                                 [&](glsl::vec4 c, glsl::vec2 uv) { return vyrde::Model_Zorav(c, uv, im); });
    }
    if (id == kEarlyBird) {
        vyrde::EarlyBirdImages im;
        for (int i = 0; i < 5 && i < loaded; i++) im.img[i] = &Res().early[i];
        return vyrde::ModelImage(src, true, alphaOne,
                                 [&](glsl::vec4 c, glsl::vec2 uv) { return vyrde::Model_EarlyBird(c, uv, im); });
    }
    if (id == kLomo2) {
        const std::vector<uint8_t> rows = Lomo2Rows();
        const Picture* mask = loaded >= 2 ? &Res().mask : nullptr;
        return vyrde::ModelImage(src, true, alphaOne, [&](glsl::vec4 c, glsl::vec2 uv) {
            return vyrde::Model_Lomo2(c, uv, rows.data(), mask);
        });
    }
    if (id == kWeddingWarm) {
        const std::vector<uint8_t> rows = WeddingWarmRows();
        return vyrde::Model_WeddingWarmImage(src, rows.data(), src.width / 384, alphaOne);
    }
    const std::vector<uint8_t> work = FreshWork();
    return vyrde::ModelImage(src, false, alphaOne,
                             [&](glsl::vec4 c, glsl::vec2) { return vyrde::Model_Fresh(c, work.data()); });
}

// A tolerance with its reason.
struct Tol {
    int maxDiff;          // most pixels within this
    double outlierShare;  // share of pixels allowed beyond it ...
    int outlierMax;       // ... up to this
    const char* why;
};

::testing::AssertionResult Near(const std::string& name, const glrig::Image& actual, const glrig::Image& expected,
                                const Tol& t) {
    vyrtest::Diff d = vyrtest::CompareStats(actual, expected, t.maxDiff);
    const long allowed = (long)(t.outlierShare * (double)d.pixels);
    if (d.max <= (t.outlierMax > t.maxDiff ? t.outlierMax : t.maxDiff) && d.over <= allowed)
        return ::testing::AssertionSuccess();
    std::string msg;
    glrig::CompareImages(name, actual, expected, t.maxDiff, &msg);
    return ::testing::AssertionFailure() << name << ": " << vyrtest::Describe(d) << " (allowed: max " << t.maxDiff
                                         << ", " << allowed << " pixels up to " << t.outlierMax << "; " << t.why
                                         << ") " << msg;
}

// A picture of any size: r = 2x/3, g = 2y, b = (3x + 5y) mod 256 (its jumps show a blur).
glrig::Image Pattern(int w, int h, uint8_t alpha = 255) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)((2 * x / 3) & 255);
            p[1] = (uint8_t)((2 * y) & 255);
            p[2] = (uint8_t)((3 * x + 5 * y) & 255);
            p[3] = alpha;
        }
    return img;
}

// ---------------------------------------------------------------- the pixel cases

struct PixelCase {
    const char* szName;
    unsigned long dwId;
    int width, height;  // the picture and the output (WeddingWarm: 384 wide, taps one texel apart)
    bool bAlphaOne;     // the fragment text writes alpha 1
    Tol tol;
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.szName; }

// Exact on the rig (llvmpipe) but for one WeddingWarm column. The allowances are for GPUs that round differently: a lookup
// coordinate rounded onto the neighbouring texel of a smooth image moves a result a little; a
// blur sum that lands on an entry boundary of a curve row moves it by the row's slope; Fresh
// chains a dozen lookups of steep tables (cube root, sRGB curves) with thresholds between them.
const PixelCase kPixelCases[] = {
    {"Zorav", kZorav, 256, 256, true, {1, 0.002, 6, "lookups in smooth images, texel rounding"}},
    {"EarlyBird", kEarlyBird, 256, 256, true, {1, 0.002, 6, "five chained lookups, texel rounding"}},
    {"Lomo2", kLomo2, 256, 256, false, {1, 0.002, 6, "table entries at rounding boundaries"}},
    {"WeddingWarm", kWeddingWarm, 384, 96, false,
     {1, 0.005, 4, "a blur tap read one texel over moves the sum onto the next curve entry (one column, 2 on the rig)"}},
    {"Fresh", kFresh, 256, 256, true, {1, 0.005, 8, "a dozen float lookups on steep tables"}},
};

class LayersPixels : public glrig::GLTest, public ::testing::WithParamInterface<PixelCase> {
protected:
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    // The filter on a 2-D texture frame of src with its resource files in the directory.
    void Start(const glrig::Image& src) {
        const PixelCase& c = GetParam();
        ASSERT_FALSE(dir.path.empty());
        ASSERT_TRUE(WriteFiles(dir, c.dwId));
        ASSERT_TRUE(h.Begin(src.width, src.height));
        ASSERT_EQ(h.Create(c.dwId, dir.path.c_str()), 0);
        tex = vyrtest::UploadImage(src);
        ASSERT_NE(tex, 0u);
        h.frames.SetTexture(tex, false, src.width, src.height);
    }
    CXTempFboRender* Render() {
        COmbrixEffect* e = h.Effect();
        return e ? dynamic_cast<CXTempFboRender*>(e->GetRender()) : nullptr;
    }
    glrig::Image TempFbo() { return glrig::ReadPixels(h.res.GetTempFBO1()->GetFboId(), 0, 0, h.width, h.height); }
    TempDir dir;
    FilterHarness h;
    unsigned int tex = 0;
};

// The output (alpha 1 from the copy pass) and TempFBO1 (the function's result unchanged).
TEST_P(LayersPixels, AgainstModel) {
    const PixelCase& c = GetParam();
    glrig::Image src = c.dwId == kWeddingWarm ? Pattern(c.width, c.height) : vyrtest::ProbeXY();
    Start(src);
    glrig::Image out = h.Draw(100);
    EXPECT_TRUE(Near(std::string(c.szName) + "_output", out, Model(c.dwId, src, true), c.tol));
    EXPECT_TRUE(Near(std::string(c.szName) + "_tempfbo", TempFbo(), Model(c.dwId, src, c.bAlphaOne), c.tol));
}

// Source alpha 0.5: alpha 1 where the text writes it, the picture's alpha elsewhere; the colour
// is never multiplied by it.
TEST_P(LayersPixels, HalfAlphaSource) {
    const PixelCase& c = GetParam();
    glrig::Image src = c.dwId == kWeddingWarm ? Pattern(c.width, c.height, 128) : vyrtest::ProbeXY(128);
    Start(src);
    glrig::Image out = h.Draw(100);
    glrig::Image temp = TempFbo();
    EXPECT_TRUE(Near(std::string(c.szName) + "_alpha_half", temp, Model(c.dwId, src, c.bAlphaOne), c.tol));
    EXPECT_EQ(temp.at(10, 20)[3], c.bAlphaOne ? 255 : 128);
    EXPECT_EQ(out.at(10, 20)[3], 255);
}

// Full strength whatever the level.
TEST_P(LayersPixels, LevelIsNotRead) {
    const PixelCase& c = GetParam();
    Start(Pattern(c.width, c.height));
    glrig::Image full = h.Draw(100);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level40", h.Draw(40), full, 0);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level0", h.Draw(0), full, 0);
}

// Every GL object gone (a lost context), released (reset) or deleted: the next frame makes them
// again, the images of Zorav, EarlyBird and Lomo2 included, and draws the same picture.
TEST_P(LayersPixels, LostContextResetAndDestroyKeepThePicture) {
    const PixelCase& c = GetParam();
    glrig::Image src = Pattern(c.width, c.height);
    Start(src);
    glrig::Image before = h.Draw(100);
    EXPECT_TRUE(Near(std::string(c.szName) + "_before", before, Model(c.dwId, src, true), c.tol));

    ASSERT_TRUE(h.LoseContext());
    tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, c.width, c.height);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_lost_context", h.Draw(100), before, 0);

    ASSERT_EQ(h.mgr.Effect_ResetGlResource(), 0);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_reset", h.Draw(100), before, 0);

    CXTempFboRender* r = Render();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->DestroyGlResource(), 0);
    for (long i = 0; i < XTEMPFBO_MAX_TABLES; i++) EXPECT_EQ(r->GetTable(i)->GetTextureId(), 0u) << "table " << i;
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_destroyed", h.Draw(100), before, 0);
}

// Created again from scratch: the same picture; three cycles (ASan finds what leaks).
TEST_P(LayersPixels, CreateDestroyCycles) {
    const PixelCase& c = GetParam();
    Start(Pattern(c.width, c.height));
    glrig::Image first = h.Draw(100);
    for (int i = 0; i < 3; i++) {
        h.Destroy(i == 1 ? 0 : 1);
        ASSERT_EQ(h.Create(c.dwId, dir.path.c_str()), 0);
        EXPECT_IMAGES_NEAR(std::string(c.szName) + "_cycle", h.Draw(100), first, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, LayersPixels, ::testing::ValuesIn(kPixelCases),
                         [](const ::testing::TestParamInfo<PixelCase>& i) { return std::string(i.param.szName); });

// ---------------------------------------------------------------- missing images

enum class Damage { Missing, Broken, PathTooLong, NoDirectory };

struct MissingCase {
    const char* szName;
    unsigned long dwId;
    int nFile;     // the file that fails (-1: every file, through the directory)
    Damage damage;
    int nLoaded;   // textures made before the loading stopped
    const char* szTrace;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.szName; }

// As every resource filter: without all of its images the renderer gets no GL resources, the
// creation answers 3 after the load trace, and nothing is drawn; the frames after do not read the
// files again (the failure is traced once), and files put back are read within a second.
const MissingCase kMissingCases[] = {
    {"Zorav_all_missing", kZorav, 0, Damage::Missing, 0, "==>CXZoravRender::CreateLayerTexture(): [ERROR] fail to load bg image"},
    {"Zorav_overlay_missing", kZorav, 1, Damage::Missing, 1, "==>CXZoravRender::CreateLayerTexture(): [ERROR] fail to load bg image"},
    {"Zorav_map_broken", kZorav, 2, Damage::Broken, 2, "==>CXZoravRender::CreateLayerTexture(): [ERROR] fail to load bg image"},
    {"Zorav_path_too_long", kZorav, -1, Damage::PathTooLong, 0, "==>CXZoravRender::CreateLayerTexture(): [ERROR] fail to load bg image"},
    {"Zorav_no_directory", kZorav, -1, Damage::NoDirectory, 0, "==>CXZoravRender::CreateLayerTexture(): [ERROR] fail to load bg image"},
    {"EarlyBird_vignette_missing", kEarlyBird, 2, Damage::Missing, 2, "==>CXEarlyBirdRender::CreateLayerTexture(): [ERROR] fail to load bg image"},
    {"EarlyBird_map_broken", kEarlyBird, 4, Damage::Broken, 4, "==>CXEarlyBirdRender::CreateLayerTexture(): [ERROR] fail to load bg image"},
    {"Lomo2_mask_missing", kLomo2, 0, Damage::Missing, 1, "==>CXLomo2Render::CreateLayerTexture(): [ERROR] fail to load bg image"},
    {"Lomo2_no_directory", kLomo2, -1, Damage::NoDirectory, 1, "==>CXLomo2Render::CreateLayerTexture(): [ERROR] fail to load bg image"},
};

class LayersMissing : public glrig::GLTest, public ::testing::WithParamInterface<MissingCase> {
protected:
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    TempDir dir;
    FilterHarness h;
    unsigned int tex = 0;
};

TEST_P(LayersMissing, DrawsNothingAndSaysSoUntilTheImagesAreThere) {
    const MissingCase& c = GetParam();
    ASSERT_FALSE(dir.path.empty());
    std::string resDir = dir.path;
    if (c.damage == Damage::Missing || c.damage == Damage::Broken) {
        ASSERT_TRUE(WriteFiles(dir, c.dwId, c.nFile));
        if (c.damage == Damage::Broken) {
            const char* file = c.dwId == kZorav ? g_szZoravImageFiles[c.nFile]
                                                : (c.dwId == kEarlyBird ? g_szEarlyBirdImageFiles[c.nFile] : XLOMO2_MASK_FILE);
            ASSERT_TRUE(WriteBytes(dir.File(file), "not a picture"));
        }
    } else if (c.damage == Damage::PathTooLong) {
        // Every file is there, but the joined path (directory, "/", name, terminator) would pass
        // 260 bytes: nothing is read.
        ASSERT_TRUE(WriteFiles(dir, c.dwId));
        std::string deep = dir.path;
        while (deep.size() < 250) deep += "/./";
        resDir = deep;
    } else {
        resDir = "";
    }
    TraceCapture traces;
    ASSERT_TRUE(h.Begin(256, 256));
    EXPECT_EQ(h.Create(c.dwId, resDir.c_str()), XERR_UNSUPPORTED);
    ASSERT_NE(h.Effect(), nullptr) << "the effect is created all the same";
    EXPECT_TRUE(traces.Contains(c.szTrace)) << traces.All();
    const std::string renderName = c.dwId == kZorav ? "CXZoravRender" : c.dwId == kEarlyBird ? "CXEarlyBirdRender" : "CXLomo2Render";
    EXPECT_TRUE(traces.Contains("==>" + renderName + "::CreateGlResource(): [ERROR] fail to create table texture!"))
        << traces.All();
    glrig::Image src = vyrtest::ProbeXY();
    tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 256, 256);
    glrig::Image sentinel(256, 256);
    sentinel.Fill(51, 102, 153, 204);
    traces.Clear();
    for (int frame = 0; frame < 3; frame++)
        EXPECT_IMAGES_NEAR(std::string(c.szName) + "_nothing_drawn", h.Draw(100), sentinel, 0);
    EXPECT_FALSE(traces.Contains("CreateLayerTexture")) << "not read again every frame\n" << traces.All();
    EXPECT_EQ(glrig::TakeGLError(), (GLenum)GL_NO_ERROR);
    if (c.damage != Damage::Missing) return;

    // The images put back: read at the first frame a second after the failure.
    ASSERT_TRUE(WriteFiles(dir, c.dwId));
    usleep((XRENDER_CREATE_RETRY_MS + 50) * 1000);
    const Tol tol = {1, 0.002, 6, "lookups in smooth images, texel rounding"};
    EXPECT_TRUE(Near(std::string(c.szName) + "_put_back", h.Draw(100), Model(c.dwId, src, true), tol));
    EXPECT_EQ(glrig::TakeGLError(), (GLenum)GL_NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayersMissing, ::testing::ValuesIn(kMissingCases),
                         [](const ::testing::TestParamInfo<MissingCase>& i) { return std::string(i.param.szName); });

// The images are read once, when the effect is initialised: a frame reads nothing, and a file
// that appears later is not picked up while the textures stand.
TEST(LayersImagesAtInit, ReadOnceNotPerFrame) {
    VYR_REQUIRE_GL();
    TempDir dir;
    FilterHarness h;
    ASSERT_TRUE(h.Begin(64, 64));
    ASSERT_TRUE(WriteFiles(dir, kZorav));
    TraceCapture traces;
    ASSERT_EQ(h.Create(kZorav, dir.path.c_str()), 0);
    glrig::Image src = Pattern(64, 64);
    unsigned int tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 64, 64);
    glrig::Image first = h.Draw(100);
    // Damage the files: the frames go on drawing from the textures.
    for (int i = 0; i < 3; i++) ASSERT_TRUE(WriteBytes(dir.File(g_szZoravImageFiles[i]), "gone"));
    traces.Clear();
    EXPECT_IMAGES_NEAR("zorav_frames_read_nothing", h.Draw(100), first, 0);
    EXPECT_IMAGES_NEAR("zorav_frames_read_nothing2", h.Draw(100), first, 0);
    EXPECT_FALSE(traces.Contains("CreateLayerTexture")) << traces.All();
    h.End();
    glrig::FreeTexture(tex);
}

// ---------------------------------------------------------------- Blend

// Blend reads "F:/Ombrix/blend/..." as it stands: relative to the working directory here, so a
// test may place the files under a directory it changes into (and back out of).
class LayersBlend : public glrig::GLTest {
protected:
    void SetUp() override {
        glrig::GLTest::SetUp();
        if (IsSkipped()) return;
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof(buf)), nullptr);
        oldCwd = buf;
        ASSERT_FALSE(dir.path.empty());
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
        moved = true;
        bg = vyrde::Smooth(40, 30, 4, 10);
        layer1 = vyrde::Smooth(24, 36, 4, 11);
        layer2 = vyrde::Smooth(8, 8, 1, 12);
        ASSERT_TRUE(h.Begin(64, 48));
        src = Pattern(64, 48);
        tex = vyrtest::UploadImage(src);
        h.frames.SetTexture(tex, false, 64, 48);
    }
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        if (moved && chdir(oldCwd.c_str()) != 0) ADD_FAILURE() << "cannot change back to " << oldCwd;
        glrig::GLTest::TearDown();
    }
    // The test images under F:/Ombrix/blend of the working directory (count: how many, in order).
    void WriteImages(int count) {
        ASSERT_EQ(mkdir("F:", 0755), 0);
        ASSERT_EQ(mkdir("F:/Ombrix", 0755), 0);
        ASSERT_EQ(mkdir("F:/Ombrix/blend", 0755), 0);
        const Picture* pics[3] = {&bg, &layer1, &layer2};
        for (int i = 0; i < count; i++) ASSERT_TRUE(vyrde::WritePng(g_szBlendImagePaths[i], *pics[i]));
    }
    glrig::Image TempFbo() { return glrig::ReadPixels(h.res.GetTempFBO1()->GetFboId(), 0, 0, h.width, h.height); }
    glrig::Image Sentinel() {
        glrig::Image s(h.width, h.height);
        s.Fill(51, 102, 153, 204);
        return s;
    }
    std::string oldCwd;
    bool moved = false;
    TempDir dir;
    Picture bg, layer1, layer2;
    FilterHarness h;
    glrig::Image src;
    unsigned int tex = 0;
};

// Without its files (as on every phone) Blend never gets its GL resources: its creation fails
// with 3 after the load trace and draws nothing; the frames right after do not try again (the
// failure stays traced once); the output keeps what it held and the video-record copy has
// nothing to copy.
TEST_F(LayersBlend, MissingFilesDrawNothing) {
    struct Case {
        int nWritten;
        const char* szTrace;
    };
    const Case cases[] = {{0, "==>CXBlendRender::CreateLayerTexture(): [ERROR] fail to load bg image"},
                          {1, "==>CXBlendRender::CreateLayerTexture(): [ERROR] fail to load layer1 image"},
                          {2, "==>CXBlendRender::CreateLayerTexture(): [ERROR] fail to load layer2 image"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szTrace);
        if (c.nWritten > 0) {
            const Picture* pics[3] = {&bg, &layer1, &layer2};
            if (c.nWritten == 1) WriteImages(1);
            else ASSERT_TRUE(vyrde::WritePng(g_szBlendImagePaths[c.nWritten - 1], *pics[c.nWritten - 1]));
        }
        TraceCapture traces;
        EXPECT_EQ(h.Create(kBlend), 3);
        EXPECT_TRUE(traces.Contains(c.szTrace)) << traces.All();
        EXPECT_TRUE(traces.Contains("==>CXBlendRender::CreateGlResource(): [ERROR] fail to create table texture!"));
        CXTempFboRender* r = dynamic_cast<CXTempFboRender*>(h.Effect()->GetRender());
        ASSERT_NE(r, nullptr);
        for (int frame = 0; frame < 2; frame++) {
            traces.Clear();
            EXPECT_IMAGES_NEAR("blend_missing_output", h.Draw(100), Sentinel(), 0);
            EXPECT_FALSE(traces.Contains(c.szTrace)) << "not tried again every frame";
            EXPECT_EQ(r->GetProgram()->GetProgramHandler(), 0u) << "what was made is released";
            for (long i = 0; i < 3; i++) EXPECT_EQ(r->GetTable(i)->GetTextureId(), 0u);
        }
        h.mgr.Effect_VideoRecord();
        EXPECT_IMAGES_NEAR("blend_missing_record", glrig::ReadFbo(h.target), Sentinel(), 0);
        EXPECT_EQ(glrig::TakeGLError(), (GLenum)GL_NO_ERROR);
        h.Destroy(1);
    }
}

// With its files: TempFBO1 holds the background minus the first layer (alpha included, clamped
// at 0), whatever the camera shows; the end step only flushes, so the output keeps what it held,
// a capture does not contain Blend's picture, and neither does the video record, which is what
// the preview shows.
TEST_F(LayersBlend, WithFilesThePictureStaysInTempFbo) {
    WriteImages(3);
    ASSERT_EQ(h.Create(kBlend), 0);
    EXPECT_IMAGES_NEAR("blend_output_untouched", h.Draw(100), Sentinel(), 0);
    const glrig::Image model = vyrde::Model_BlendImage(bg, layer1, h.width, h.height);
    const Tol tol = {1, 0.0, 1, "one subtraction of two 8-bit texels"};
    EXPECT_TRUE(Near("blend_tempfbo", TempFbo(), model, tol));
    // Some channels come out negative and are clamped: the model has zeros the pictures lack.
    long zeros = 0;
    for (int y = 0; y < model.height; y++)
        for (int x = 0; x < model.width; x++) zeros += model.at(x, y)[0] == 0;
    EXPECT_GT(zeros, 0) << "the pictures should produce negative differences";

    // Another camera picture changes nothing.
    glrig::Image other = Pattern(64, 48);
    for (auto& b : other.rgba) b = (uint8_t)(255 - b);
    unsigned int tex2 = vyrtest::UploadImage(other);
    h.frames.SetTexture(tex2, false, 64, 48);
    h.Draw(100);
    EXPECT_TRUE(Near("blend_ignores_camera", TempFbo(), model, tol));

    __tag_XBITMAP* bmp = nullptr;
    ASSERT_EQ(h.mgr.Effect_CaptureToBuffer(nullptr, 0, &bmp), 0);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->plane[0][0], 51) << "the capture reads the output, not Blend's picture";
    XBmpFree(bmp);

    ASSERT_EQ(h.mgr.Effect_VideoRecord(), 0);
    EXPECT_IMAGES_NEAR("blend_video_record_untouched", glrig::ReadFbo(h.target), Sentinel(), 0)
        << "the record is the preview, which Blend never draws";
    EXPECT_TRUE(Near("blend_tempfbo_after_record", TempFbo(), model, tol));
    glrig::FreeTexture(tex2);
}

// ---------------------------------------------------------------- WeddingWarm and Fresh

// Both of WeddingWarm's curves end at (255, 255) and start at (0, 0): black stays black and
// white stays white, exactly.
TEST(LayersWeddingWarm, BlackAndWhiteStay) {
    VYR_REQUIRE_GL();
    FilterHarness h;
    ASSERT_TRUE(h.Begin(384, 16));
    ASSERT_EQ(h.Create(kWeddingWarm), 0);
    for (uint8_t v : {(uint8_t)0, (uint8_t)255}) {
        glrig::Image src(384, 16);
        src.Fill(v, v, v, 255);
        unsigned int tex = vyrtest::UploadImage(src);
        h.frames.SetTexture(tex, false, 384, 16);
        glrig::Image out = h.Draw(100);
        EXPECT_IMAGES_NEAR(v ? "weddingwarm_white" : "weddingwarm_black", out, src, 0);
        glrig::FreeTexture(tex);
    }
    h.End();
}

// Fresh's three entry textures hold the packed 16-bit entries bit for bit (read back through a
// framebuffer of each texture); table 1 is grey 256 x 11.
TEST(LayersFresh, PackedTablesInTheirTextures) {
    VYR_REQUIRE_GL();
    FilterHarness h;
    ASSERT_TRUE(h.Begin(64, 64));
    ASSERT_EQ(h.Create(kFresh), 0);
    CXTempFboRender* r = dynamic_cast<CXTempFboRender*>(h.Effect()->GetRender());
    ASSERT_NE(r, nullptr);
    const std::vector<uint8_t> work = FreshWork();
    EXPECT_EQ(r->GetTable(0)->GetWidth(), 256);
    EXPECT_EQ(r->GetTable(0)->GetHeight(), 11);
    struct Packed {
        long table, width, height, offset;
    };
    const Packed packed[] = {{1, 1025, 5, XFRESH_T2_OFFSET}, {2, 2050, 1, XFRESH_T3_OFFSET}, {3, 400, 1, XFRESH_T4_OFFSET}};
    for (const Packed& p : packed) {
        CXGLTexture* t = r->GetTable(p.table);
        ASSERT_NE(t->GetTextureId(), 0u);
        EXPECT_EQ(t->GetWidth(), p.width);
        EXPECT_EQ(t->GetHeight(), p.height);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->GetTextureId(), 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glrig::Image img = glrig::ReadPixels(fbo, 0, 0, (int)p.width, (int)p.height);
        glDeleteFramebuffers(1, &fbo);
        EXPECT_EQ(memcmp(img.rgba.data(), work.data() + p.offset, (size_t)(p.width * p.height * 4)), 0)
            << "table " << p.table + 1;
    }
    h.End();
}

// Fresh does not read the layer: its own quad covers the viewport and the picture is sampled by
// window position, so a layer with another quad and reversed texture coordinates draws the same.
TEST(LayersFresh, LayerIsNotRead) {
    VYR_REQUIRE_GL();
    FilterHarness h;
    ASSERT_TRUE(h.Begin(128, 96));
    ASSERT_EQ(h.Create(kFresh), 0);
    glrig::Image src = Pattern(128, 96);
    unsigned int tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 128, 96);
    glrig::Image shell = h.Draw(100);
    const Tol tol = {1, 0.005, 8, "a dozen float lookups on steep tables"};
    EXPECT_TRUE(Near("fresh_shell", shell, Model(kFresh, src, true), tol));
    CXTempFboRender* r = dynamic_cast<CXTempFboRender*>(h.Effect()->GetRender());
    ASSERT_NE(r, nullptr);
    const _tag_XGL_VertexInfo odd[6] = {{-0.5f, 0.2f, 0, 1, 1}, {0.1f, 0.2f, 0, 0, 1}, {0.1f, -0.3f, 0, 0, 0},
                                        {-0.5f, -0.3f, 0, 1, 0}, {-0.5f, 0.2f, 0, 1, 1}, {0.1f, -0.3f, 0, 0, 0}};
    _tag_XIRender_LayerInfo layer{};
    layer.pVertexList = const_cast<_tag_XGL_VertexInfo*>(odd);
    layer.lVertexCount = 3;
    ASSERT_EQ(r->RenderFilter(&layer, h.res.GetTempFBO1()->GetFboId()), 0);
    glrig::Image direct = glrig::ReadPixels(h.res.GetTempFBO1()->GetFboId(), 0, 0, 128, 96);
    EXPECT_TRUE(Near("fresh_layer_ignored", direct, Model(kFresh, src, true), tol));
    h.End();
    glrig::FreeTexture(tex);
}

// ---------------------------------------------------------------- traces

struct TraceCase {
    const char* szName;
    unsigned long dwId;
    std::vector<std::string> texts;
};

TEST(LayersTraces, CreationAndFrameTexts) {
    VYR_REQUIRE_GL();
    const TraceCase cases[] = {
        {"Zorav", kZorav, {"==>CXZoravRender::RenderLayer(): finished, lVtxCount=6, costTime=",
                            "==>CXZoravRender::CreateGlResource(): successful, renderFBOSize=(64, 64)"}},
        {"EarlyBird", kEarlyBird, {"==>CXEarlyBirdRender::RenderFilter(): finished, lVtxCount=6, costTime=",
                                    "==>CXEarlyBirdRender::BeginRender(): finished, total_costTime=",
                                    "==>CXEarlyBirdRender::CreateTableTexture: finished, total_costTime="}},
        {"Lomo2", kLomo2, {"==>CXLomo2Render::RenderLayer(): finished, lVtxCount=6, costTime="}},
        {"WeddingWarm", kWeddingWarm, {"==>CXWeddingWarmRender::RenderLayer(): finished, lVtxCount=6, costTime=",
                                        "==>CXWeddingWarmRender::BeginRender(): finished, costTime="}},
        {"Fresh", kFresh, {"==>CXFreshRender::RenderFilter(): finished, render_costTime=",
                            "==>CXFreshRender::CreateTableTexture(): finished, calculate=",
                            "==>CXFreshRender::CreateGlResource(): successful, renderFBOSize=(64, 64)"}},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.szName);
        TempDir dir;
        ASSERT_TRUE(WriteFiles(dir, c.dwId));
        FilterHarness h;
        ASSERT_TRUE(h.Begin(64, 64));
        TraceCapture traces;
        ASSERT_EQ(h.Create(c.dwId, dir.path.c_str()), 0);
        glrig::Image src = Pattern(64, 64);
        unsigned int tex = vyrtest::UploadImage(src);
        h.frames.SetTexture(tex, false, 64, 64);
        h.Draw(100);
        for (const std::string& t : c.texts) EXPECT_TRUE(traces.Contains(t)) << t << "\n" << traces.All();
        EXPECT_FALSE(traces.Contains("[ERROR]")) << traces.All();
        h.End();
        glrig::FreeTexture(tex);
    }
}

}  // namespace

namespace {

// ---------------------------------------------------------------- EarlyBird's colour matrix

// Identity ramps: every image gives back the coordinate it is read at (curves and overlay map
// along x, the vignette map along y, the blowout and the map along x), so that the picture is
// x = mix(c, grey(c), 0.5) through the colour matrix alone, each lookup rounding to a level.
Picture Ramp(int w, int hgt, int channels, bool alongY) {
    Picture p;
    p.w = w;
    p.h = hgt;
    p.channels = channels;
    p.rgba.assign((size_t)w * hgt * 4, 255);
    for (int y = 0; y < hgt; y++)
        for (int x = 0; x < w; x++)
            for (int k = 0; k < 3; k++) p.at(x, y)[k] = (uint8_t)(alongY ? y : x);
    return p;
}

TEST(EarlyBirdMatrix, IdentityRampsShowTheColourMatrix) {
    VYR_REQUIRE_GL();
    const Picture ramps[5] = {Ramp(256, 1, 3, false), Ramp(256, 1, 3, false), Ramp(256, 256, 4, true),
                              Ramp(256, 256, 3, false), Ramp(256, 256, 1, false)};
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    for (int i = 0; i < 5; i++) ASSERT_TRUE(vyrde::WritePng(dir.File(g_szEarlyBirdImageFiles[i]), ramps[i]));
    FilterHarness h;
    ASSERT_TRUE(h.Begin(256, 256));
    ASSERT_EQ(h.Create(kEarlyBird, dir.path.c_str()), 0);
    const glrig::Image src = vyrtest::ProbeXY();
    unsigned int tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, src.width, src.height);
    const glrig::Image out = h.Draw(100);
    vyrde::EarlyBirdImages im;
    for (int i = 0; i < 5; i++) im.img[i] = &ramps[i];
    const glrig::Image expected = vyrde::ModelImage(
        src, true, true, [&](glsl::vec4 c, glsl::vec2 uv) { return vyrde::Model_EarlyBird(c, uv, im); });
    // Each lookup rounds to a level: a matrix result on a level boundary may take the next one.
    EXPECT_TRUE(Near("EarlyBird_identity_ramps", out, expected, {1, 0.002, 1, "a level boundary in a ramp lookup"}));
    glrig::FreeTexture(tex);
    h.End();
}

}  // namespace
