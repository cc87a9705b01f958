// The overlay filters on the GL rig: pixels against their CPU models with overlay pictures
// written into a resource directory; the level; missing, empty and broken resource files; the
// resource path rules; JapanBackLight's orientation; Fleeting's compiled-in pictures.
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/colour/overlay_pictures.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_harness.h"
#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "support/tracecapture.h"
#include "tools/assetgen/xfleetingimages.h"
#include "tools/common/xpngwriter.h"

namespace {

using namespace vyrtest::overlay;
using vyrtest::FilterHarness;

// ---------------------------------------------------------------- the cases

struct ResFile {
    const char* szName;
    int table;               // 0 or 1
    Picture (*make)();
};

struct OverlayCase {
    const char* szName;
    unsigned long dwId;
    std::vector<ResFile> files;
    PFN_XBuildTableRows pfnRows;  // the computed table 0, if any
    long lRows, lWork;
    PFN_OverlayModel model;
    bool bAlphaOne;
    const char* szTraceClass;
    // Tolerance of the comparison with the model, and why.
    int nMax;
    double dMean;
    double dOutlierShare;
    int nOutlierMax;
    const char* szWhy;
};

// The models follow the fragment texts operation by operation in single precision, so most
// pixels match exactly; a value the GPU computes a hair apart that lies at half a level rounds
// either way in the framebuffer (and a chained lookup of a smooth picture may take the
// neighbouring texel).
#define TOL_LOOKUPS 1, 0.05, 0.0, 0, "a value at half a level rounds either way; smooth pictures keep a neighbouring texel within 1"
// HSVAdjust rounds the hue up and floors the hue deltas and HSVToRGB's p, q, t: a value at a whole
// number on the CPU may fall just below it on the GPU and step a level, which the tone rows after
// it can widen (measured: at most 0.3 % of the pixels beyond 2, none beyond 9).
#define TOL_HSV 2, 0.05, 0.005, 10, "HSVAdjust's ceil and floors flip at whole numbers between GPU and CPU"

const std::vector<OverlayCase>& Cases() {
    static const std::vector<OverlayCase> s = {
        {"ColdLomo", 0x10000050, {{"warmlomo_1200x800.data", 0, WarmLomo}, {"coldlomo_256x258.data", 1, ColdLomoLookup}},
         nullptr, 0, 0, Model_ColdLomo, true, "CXColdLomoRender", TOL_LOOKUPS},
        {"Golden", 0x10000074, {{"GoldenOnlylayer_480x480.data", 1, GoldenLayer}}, XGolden_BuildTableRows,
         XGOLDEN_TABLE_ROWS, 0, Model_Golden, false, "CXGoldenRender", TOL_LOOKUPS},
        {"JapanBackLight", 0x10000054,
         {{"backlight_256.data", 0, BackLightCurve}, {"backlight_1024.data", 1, BackLightLayer}}, nullptr, 0, 0,
         Model_JapanBackLight, true, "CXJapanBackLightRender", TOL_LOOKUPS},
        {"Lomography58", 0x10000197, {{"Lomo58Mask.data", 1, Lomo58Mask}}, XLomography58_BuildTableRows,
         XLOMOGRAPHY58_TABLE_ROWS, XLOMOGRAPHY58_WORK_BYTES, Model_Lomography58, false, "CXLomography58Render",
         TOL_LOOKUPS},
        {"Riseinstagram", 0x100001a3, {{"RiseInstagram_Mask_567.data", 1, RiseMask}}, XRiseinstagram_BuildTableRows,
         XRISEINSTAGRAM_TABLE_ROWS, XRISEINSTAGRAM_WORK_BYTES, Model_Riseinstagram, false, "CXRiseinstagramRender",
         TOL_HSV},
        {"RiseinstagramModified", 0x1000017a, {{"riseinstagram.data", 1, RiseModMask}},
         XRiseinstagramModified_BuildTableRows, XRISEINSTAGRAMMODIFIED_TABLE_ROWS, XRISEINSTAGRAMMODIFIED_WORK_BYTES,
         Model_RiseinstagramModified, false, "CXRiseinstagramModifiedRender", TOL_HSV},
    };
    return s;
}

std::string CaseName(const ::testing::TestParamInfo<OverlayCase>& info) { return info.param.szName; }
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.szName; }

// JapanBackLight's constant block for an orientation, from the filter's table of maps
// (independent of the library's own table).
_tag_XEffect_DefaultConstant BackLightBlock(long w, long h, long o) {
    _tag_XEffect_DefaultConstant k{};
    k.fEffectParam[0] = 1.0f;
    k.fImgSize[0] = (float)w;
    k.fImgSize[1] = (float)h;
    struct Map {
        float a0, a1, a2, a3, b0, b1;
        bool swap;
    };
    static const Map maps[4] = {{1, 0, 0, 1, 0, 0, false},
                                {0, -1, 1, 0, 0, 1, true},
                                {-1, 0, 0, -1, 1, 1, false},
                                {0, 1, -1, 0, 1, 0, true}};
    if (o >= 0 && o <= 3) {
        const Map& m = maps[o];
        k.fAssistEffParam2[0] = m.a0;
        k.fAssistEffParam2[1] = m.a1;
        k.fAssistEffParam2[2] = m.a2;
        k.fAssistEffParam2[3] = m.a3;
        k.fAssistEffParam3[0] = m.b0;
        k.fAssistEffParam3[1] = m.b1;
        if (m.swap) {
            k.fImgSize[0] = (float)h;
            k.fImgSize[1] = (float)w;
        }
    }
    return k;
}

// ---------------------------------------------------------------- the resource directory

std::string MakeDir(const std::string& path) {
    mkdir(path.c_str(), 0755);
    return path;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

bool WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

// A fresh, empty resource directory for the running test.
std::string TestDir() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(t->test_suite_name()) + "_" + t->name();
    for (char& ch : name)
        if (ch == '/') ch = '_';
    std::string base = MakeDir(glrig::TestOutputDir() + "/overlay_res");
    std::string dir = base + "/" + name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);  // what an earlier run left
    return MakeDir(dir);
}

// ---------------------------------------------------------------- fixture

class OverlayTest : public glrig::GLTest {
protected:
    void SetUp() override {
        glrig::GLTest::SetUp();
        if (IsSkipped()) return;
        dir = TestDir();
    }
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    bool Begin(int w, int hgt) {
        h.End();
        return h.Begin(w, hgt);
    }
    void WriteFiles(const OverlayCase& c, const std::string& into) {
        for (const ResFile& f : c.files) ASSERT_TRUE(SavePng(into + "/" + f.szName, f.make())) << f.szName;
    }
    // The source picture as the frame.
    void Frame(const glrig::Image& src) {
        glrig::FreeTexture(tex);
        tex = vyrtest::UploadImage(src);
        ASSERT_NE(tex, 0u);
        h.frames.SetTexture(tex, false, src.width, src.height);
    }
    // What a case reads: its computed rows and pictures, and the block it hands the pass.
    Inputs CaseInputs(const OverlayCase& c, long orientation = 0) {
        Inputs in;
        if (c.pfnRows != nullptr) {
            in.nRows = (int)c.lRows;
            in.rows.assign((size_t)c.lRows * 256, 0);
            std::vector<uint8_t> work((size_t)(c.lWork > 0 ? c.lWork : 1), 0);
            EXPECT_EQ(c.pfnRows(in.rows.data(), c.lWork > 0 ? work.data() : nullptr), 0);
        }
        for (const ResFile& f : c.files) (f.table == 0 ? in.t0 : in.t1) = f.make();
        if (strcmp(c.szName, "ColdLomo") == 0) {
            in.k.fEffectParam[0] = 0.6f;
            in.k.fEffectParam[1] = 0.5f;
        }
        if (strcmp(c.szName, "JapanBackLight") == 0) in.k = BackLightBlock(h.width, h.height, orientation);
        return in;
    }
    void Expect(const OverlayCase& c, const std::string& what, const glrig::Image& actual,
                const glrig::Image& expected) {
        vyrtest::Diff d = vyrtest::CompareStats(actual, expected, c.nMax);
        const long allowed = (long)(c.dOutlierShare * (double)d.pixels);
        const int hardMax = c.nOutlierMax > c.nMax ? c.nOutlierMax : c.nMax;
        bool ok = d.max <= hardMax && d.over <= allowed && d.mean <= c.dMean;
        std::string msg;
        if (!ok) glrig::CompareImages(std::string(c.szName) + "_" + what, actual, expected, c.nMax, &msg);
        EXPECT_TRUE(ok) << c.szName << " " << what << ": " << vyrtest::Describe(d) << " (allowed: max " << c.nMax
                        << ", " << allowed << " pixels within " << hardMax << ", mean " << c.dMean << "; "
                        << c.szWhy << ") " << msg;
    }

    FilterHarness h;
    unsigned int tex = 0;
    std::string dir;
};

// What the filter should draw for src at opacity.
glrig::Image ModelImage(PFN_OverlayModel model, Inputs in, const glrig::Image& src, float opacity) {
    glrig::Image img(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) {
            const uint8_t* s = src.at(x, y);
            glsl::vec4 colour = glsl::texel_lowp(s);
            glsl::vec2 uv((x + 0.5f) / src.width, (y + 0.5f) / src.height);
            glsl::vec2 pose = NewPose(in.k, uv.x, uv.y);
            in.fNewPoseX = pose.x;
            in.fNewPoseY = pose.y;
            glsl::vec4 ret = model(colour, uv, in);
            glsl::store_at_opacity(ret, opacity, img.at(x, y));
        }
    return img;
}

// The harness's sentinel: what the target holds where nothing was drawn.
bool AllSentinel(const glrig::Image& img) {
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            const uint8_t* p = img.at(x, y);
            if (p[0] != 51 || p[1] != 102 || p[2] != 153 || p[3] != 204) return false;
        }
    return true;
}

// ---------------------------------------------------------------- pixels and level

class OverlayPixels : public OverlayTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayPixels, AgainstModel) {
    const OverlayCase& c = GetParam();
    struct Picture_ {
        const char* what;
        glrig::Image src;
    };
    const Picture_ pictures[] = {
        {"probe_xy", vyrtest::ProbeXY()},
        {"ramps", vyrtest::ProbeRamps()},
        {"alpha_half", vyrtest::ProbeXY(128)},
    };
    WriteFiles(c, dir);
    for (const Picture_& p : pictures) {
        ASSERT_TRUE(Begin(p.src.width, p.src.height));
        ASSERT_EQ(h.Create(c.dwId, dir.c_str()), 0);
        ASSERT_NE(h.TableRender(), nullptr);
        Frame(p.src);
        glrig::Image actual = h.Draw(100);
        Expect(c, p.what, actual, ModelImage(c.model, CaseInputs(c), p.src, 1.0f));
        if (strcmp(p.what, "alpha_half") == 0) {
            if (c.bAlphaOne)
                EXPECT_EQ(actual.at(10, 20)[3], 255) << "the filter writes alpha 1";
            else
                EXPECT_NEAR(actual.at(10, 20)[3], 64, 1) << "alpha leaves squared: 0.5 * 0.5";
        }
        EXPECT_NO_GL_ERROR();
    }
}

// Level 0 writes transparent black; level 50 scales colour and alpha by 0.5 x the result's alpha.
TEST_P(OverlayPixels, Level) {
    const OverlayCase& c = GetParam();
    WriteFiles(c, dir);
    glrig::Image src = vyrtest::ProbeXY(160);
    ASSERT_TRUE(Begin(256, 256));
    ASSERT_EQ(h.Create(c.dwId, dir.c_str()), 0);
    Frame(src);
    Expect(c, "level50", h.Draw(50), ModelImage(c.model, CaseInputs(c), src, 0.5f));
    glrig::Image zero(256, 256);
    zero.Fill(0, 0, 0, 0);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_level0", h.Draw(0), zero, 0) << "level 0: transparent black";
}

// The GL objects lost with the context: the next frame re-creates them (reading the files again)
// and draws the same picture; Golden (variant L) is handed no directory then and uses the one of
// its creation.
TEST_P(OverlayPixels, LostContextGivesSameOutput) {
    const OverlayCase& c = GetParam();
    WriteFiles(c, dir);
    glrig::Image src = vyrtest::ProbeXY();
    ASSERT_TRUE(Begin(256, 256));
    ASSERT_EQ(h.Create(c.dwId, dir.c_str()), 0);
    Frame(src);
    glrig::Image before = h.Draw(100);
    ASSERT_TRUE(h.LoseContext());
    tex = 0;  // gone with the context
    Frame(src);
    EXPECT_IMAGES_NEAR(std::string(c.szName) + "_lost", h.Draw(100), before, 0);
    EXPECT_NO_GL_ERROR();
}

// ---------------------------------------------------------------- resource files

// A missing file: creation fails with 3 and the "fail to load" trace, the effect is still there,
// the frame draws nothing (the target keeps what it held) and raises no GL error; the frames do
// not read the files again (the failure is traced once), and once the file is there a new
// selection of the effect shows the picture.
TEST_P(OverlayPixels, MissingFileFailsThenRetries) {
    const OverlayCase& c = GetParam();
    glrig::Image src = vyrtest::ProbeXY();
    for (const ResFile& missing : c.files) {
        SCOPED_TRACE(missing.szName);
        std::string d = MakeDir(dir + "/" + std::to_string(missing.table));
        WriteFiles(c, d);
        RemoveFile(d + "/" + missing.szName);
        ASSERT_TRUE(Begin(256, 256));
        TraceCapture trace;
        EXPECT_EQ(h.Create(c.dwId, d.c_str()), XERR_UNSUPPORTED);
        ASSERT_NE(h.Effect(), nullptr) << "the effect is created all the same";
        const char* word = strcmp(c.szName, "Golden") == 0 ? "fail to load bg image" : "fail to load png table";
        EXPECT_TRUE(trace.Contains(std::string("==>") + c.szTraceClass + "::CreateLayerTexture(): [ERROR]", word))
            << trace.All();
        EXPECT_TRUE(trace.Contains(std::string("==>") + c.szTraceClass +
                                   "::CreateProgramAndTable(): [ERROR] fail to create table texture!"));
        // The table step's finished line comes only once every texture is made.
        EXPECT_FALSE(trace.Contains(std::string("==>") + c.szTraceClass + "::CreateTableTexture(): finished"))
            << trace.All();
        Frame(src);
        trace.Clear();
        EXPECT_TRUE(AllSentinel(h.Draw(100))) << "nothing is drawn without the file";
        EXPECT_TRUE(AllSentinel(h.Draw(100)));
        EXPECT_FALSE(trace.Contains("CreateLayerTexture")) << "not read again every frame\n" << trace.All();
        EXPECT_FALSE(trace.Contains("==>CXGLProgram::Init()")) << "no program built every frame\n" << trace.All();
        EXPECT_NO_GL_ERROR();
        ASSERT_TRUE(SavePng(d + "/" + missing.szName, missing.make()));
        h.Destroy(1);
        EXPECT_EQ(h.Create(c.dwId, d.c_str()), XERR_NONE);
        Frame(src);
        Expect(c, std::string("retry_") + missing.szName, h.Draw(100), ModelImage(c.model, CaseInputs(c), src, 1.0f));
        h.End();
    }
}

// Empty files, text, a truncated PNG and a directory by the file's name all fail as missing.
TEST_P(OverlayPixels, UndecodableFileFails) {
    const OverlayCase& c = GetParam();
    std::vector<uint8_t> png;
    {
        XPngWriteImage img;
        img.width = 32;
        img.height = 32;
        img.colorType = XPNGW_RGB;
        img.samples.assign(32 * 32 * 3, 100);
        ASSERT_TRUE(XPngWriter_ToMemory(img, png));
    }
    const std::string truncated(png.begin(), png.begin() + (long)png.size() / 2);
    struct Bad {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Bad bads[] = {
        {"empty", [](const std::string& p) { WriteBytes(p, ""); }},
        {"text", [](const std::string& p) { WriteBytes(p, "not a picture at all\n"); }},
        {"truncated", [&](const std::string& p) { WriteBytes(p, truncated); }},
        {"directory", [](const std::string& p) { MakeDir(p); }},
    };
    glrig::Image src = vyrtest::ProbeXY();
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.what);
        const ResFile& f = c.files.back();
        std::string d = MakeDir(dir + "/" + bad.what);
        WriteFiles(c, d);
        RemoveFile(d + "/" + f.szName);
        bad.make(d + "/" + f.szName);
        ASSERT_TRUE(Begin(256, 256));
        EXPECT_EQ(h.Create(c.dwId, d.c_str()), XERR_UNSUPPORTED);
        Frame(src);
        EXPECT_TRUE(AllSentinel(h.Draw(100)));
        EXPECT_NO_GL_ERROR();
        h.End();
    }
}

// A picture wider than the GPU takes cannot become a texture: where it is within the decoder's
// side limit (16384) it decodes and fails as a texture (the "fail to create" trace with the
// texture's code, 3); beyond that limit (a GPU that takes 16384, as here) the decoder refuses it
// (the "fail to load" trace). Either way creation answers 3 and nothing is drawn.
TEST_P(OverlayPixels, PictureTooLargeForATextureFails) {
    const OverlayCase& c = GetParam();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    ASSERT_GT(maxSize, 0);
    WriteFiles(c, dir);
    const ResFile& f = c.files.back();
    ASSERT_TRUE(SavePng(dir + "/" + f.szName, Picture(maxSize + 1, 1, 1)));
    ASSERT_TRUE(Begin(64, 64));
    TraceCapture trace;
    EXPECT_EQ(h.Create(c.dwId, dir.c_str()), XERR_UNSUPPORTED);
    const bool bDecodes = maxSize + 1 <= XPNG_MAX_SIDE;
    const bool bGolden = strcmp(c.szName, "Golden") == 0;
    const char* word = bDecodes ? (bGolden ? "fail to create bg texture, res=0x3" : "fail to create png texture, res=0x3")
                                : (bGolden ? "fail to load bg image" : "fail to load png table");
    EXPECT_TRUE(trace.Contains(std::string("==>") + c.szTraceClass + "::CreateLayerTexture(): [ERROR]", word))
        << trace.All();
    Frame(vyrtest::ProbeXY());
    EXPECT_TRUE(AllSentinel(h.Draw(100)));
    EXPECT_NO_GL_ERROR();
}

// No directory at all.
TEST_P(OverlayPixels, NoDirectoryFails) {
    const OverlayCase& c = GetParam();
    ASSERT_TRUE(Begin(64, 64));
    EXPECT_EQ(h.Create(c.dwId, ""), XERR_UNSUPPORTED);
    Frame(vyrtest::ProbeXY());
    EXPECT_TRUE(AllSentinel(h.Draw(100)));
}

INSTANTIATE_TEST_SUITE_P(Overlay, OverlayPixels, ::testing::ValuesIn(Cases()), CaseName);

// The joined path "<directory>/<file>" is read when it fits 260 bytes with its terminator, and not
// at all when it does not (the load fails as for a missing file). A directory given with a
// trailing slash still opens ("dir//file").
TEST_F(OverlayTest, ResourcePathLength) {
    const OverlayCase& c = Cases()[5];  // RiseinstagramModified: one file, "riseinstagram.data"
    ASSERT_STREQ(c.files[0].szName, "riseinstagram.data");
    const size_t nameLen = strlen("riseinstagram.data");
    // A directory whose joined path is exactly `total` characters long.
    auto dirFor = [&](size_t total) {
        const size_t want = total - 1 - nameLen;  // less the joining slash
        std::string d = dir;
        while (want - d.size() > 250) MakeDir(d += "/" + std::string(200, 'p'));
        MakeDir(d += "/" + std::string(want - d.size() - 1, 'q'));
        return d;
    };
    glrig::Image src = vyrtest::ProbeXY();
    struct Row {
        size_t total;
        XRESULT expected;
        const char* why;
    };
    const Row rows[] = {{259, XERR_NONE, "259 characters and the terminator fit"},
                        {260, XERR_UNSUPPORTED, "260 characters do not fit with the terminator"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::string d = dirFor(r.total);
        ASSERT_EQ(d.size() + 1 + nameLen, r.total) << d;
        ASSERT_TRUE(SavePng(d + "/" + c.files[0].szName, c.files[0].make())) << "the file itself is there";
        ASSERT_TRUE(Begin(256, 256));
        EXPECT_EQ(h.Create(c.dwId, d.c_str()), r.expected);
        h.End();
    }
    std::string slash = MakeDir(dir + "/slash");
    WriteFiles(c, slash);
    ASSERT_TRUE(Begin(256, 256));
    ASSERT_EQ(h.Create(c.dwId, (slash + "/").c_str()), 0);
    Frame(src);
    Expect(c, "trailing_slash", h.Draw(100), ModelImage(c.model, CaseInputs(c), src, 1.0f));
}

// Pictures of every accepted kind are read: grey (L, L, L, 1), RGB (alpha 1), RGBA; the size in a
// file's name is only what it is made for.
TEST_F(OverlayTest, PictureKinds) {
    const OverlayCase& c = Cases()[1];  // Golden: an overlay with alpha
    glrig::Image src = vyrtest::ProbeXY();
    for (int channels : {1, 3, 4}) {
        SCOPED_TRACE(channels);
        Picture rgba = GoldenLayer(), p(rgba.width, rgba.height, channels);
        for (int y = 0; y < p.height; y++)
            for (int x = 0; x < p.width; x++)
                std::copy(rgba.at(x, y), rgba.at(x, y) + channels, p.at(x, y));
        std::string d = MakeDir(dir + "/" + std::to_string(channels));
        ASSERT_TRUE(SavePng(d + "/GoldenOnlylayer_480x480.data", p));
        ASSERT_TRUE(Begin(256, 256));
        ASSERT_EQ(h.Create(c.dwId, d.c_str()), 0);
        Frame(src);
        Inputs in = CaseInputs(c);
        in.t1 = p;
        Expect(c, "kind" + std::to_string(channels), h.Draw(100), ModelImage(c.model, in, src, 1.0f));
        h.End();
    }
}

// Riseinstagram reads three bands of its mask; the last quarter of its rows plays no part.
TEST_F(OverlayTest, RiseinstagramIgnoresLastQuarterOfMask) {
    const OverlayCase& c = Cases()[4];
    ASSERT_STREQ(c.szName, "Riseinstagram");
    glrig::Image src = vyrtest::ProbeXY();
    glrig::Image out[2];
    for (int i = 0; i < 2; i++) {
        Picture m = RiseMask();
        if (i == 1)
            for (int y = m.height * 3 / 4; y < m.height; y++)
                for (int x = 0; x < m.width; x++) m.at(x, y)[0] = (uint8_t)(255 - m.at(x, y)[0]);
        std::string d = MakeDir(dir + "/" + std::to_string(i));
        ASSERT_TRUE(SavePng(d + "/RiseInstagram_Mask_567.data", m));
        ASSERT_TRUE(Begin(256, 256));
        ASSERT_EQ(h.Create(c.dwId, d.c_str()), 0);
        Frame(src);
        out[i] = h.Draw(100);
        h.End();
    }
    EXPECT_IMAGES_NEAR("rise_last_quarter", out[1], out[0], 0);
}

// ---------------------------------------------------------------- JapanBackLight

class BackLight : public OverlayTest {
protected:
    const OverlayCase& Case() { return Cases()[2]; }
    // Creates JapanBackLight at w x h with the orientation in lAuxParam0 and the overlay picture
    // given (the curve picture as usual).
    void Start(int w, int hgt, long orientation, const Picture& layer, const std::string& sub) {
        std::string d = MakeDir(dir + "/" + sub);
        ASSERT_TRUE(SavePng(d + "/backlight_256.data", BackLightCurve()));
        ASSERT_TRUE(SavePng(d + "/backlight_1024.data", layer));
        ASSERT_TRUE(Begin(w, hgt));
        h.out.lAuxParam0 = orientation;
        ASSERT_EQ(h.Create(Case().dwId, d.c_str()), 0);
    }
    glrig::Image Expected(const glrig::Image& src, long orientation, const Picture& layer) {
        Inputs in = CaseInputs(Case(), orientation);
        in.t1 = layer;
        return ModelImage(Case().model, in, src, 1.0f);
    }
};

// Every orientation against the model, on a square picture, a wide one and a tall one (the
// overlay spans the longer side, its central band the shorter one).
TEST_F(BackLight, OrientationsAgainstModel) {
    const int sizes[][2] = {{256, 256}, {320, 160}, {128, 256}};
    for (auto& s : sizes)
        for (long o : {0L, 1L, 2L, 3L, 7L, -1L}) {
            SCOPED_TRACE("size " + std::to_string(s[0]) + "x" + std::to_string(s[1]) + " orientation " +
                         std::to_string(o));
            glrig::Image src(s[0], s[1]);
            for (int y = 0; y < s[1]; y++)
                for (int x = 0; x < s[0]; x++) {
                    uint8_t* p = src.at(x, y);
                    p[0] = (uint8_t)(x * 255 / (s[0] - 1));
                    p[1] = (uint8_t)(y * 255 / (s[1] - 1));
                    p[2] = (uint8_t)((x + y) & 255);
                    p[3] = 255;
                }
            Start(s[0], s[1], o, BackLightLayer(), std::to_string(s[0]) + "_" + std::to_string(o));
            Frame(src);
            Expect(Case(), "o" + std::to_string(o) + "_" + std::to_string(s[0]), h.Draw(100),
                   Expected(src, o, BackLightLayer()));
            h.End();
        }
}

// On a square picture the overlay read in orientation 1, 2 or 3 is the overlay turned: the same
// output as orientation 0 with a turned picture in the file.
TEST_F(BackLight, OrientationTurnsTheOverlay) {
    glrig::Image src = vyrtest::ProbeXY();
    for (int q = 1; q <= 3; q++) {
        SCOPED_TRACE(q);
        Start(256, 256, q, BackLightLayer(), "turn" + std::to_string(q));
        Frame(src);
        glrig::Image turned = h.Draw(100);
        Start(256, 256, 0, Turn(BackLightLayer(), q), "plain" + std::to_string(q));
        Frame(src);
        glrig::Image plain = h.Draw(100);
        EXPECT_IMAGES_NEAR("backlight_turn" + std::to_string(q), turned, plain, 0);
    }
}

// With an orientation outside 0..3 the map is zero: every pixel reads the overlay's texel at the
// fitted origin, so a plain source gives a plain output.
TEST_F(BackLight, UnknownOrientationReadsOneTexel) {
    Start(256, 256, 7, BackLightLayer(), "seven");
    glrig::Image src(256, 256);
    src.Fill(90, 140, 200, 255);
    Frame(src);
    glrig::Image out = h.Draw(100);
    glrig::Image plain(256, 256);
    const uint8_t* p = out.at(0, 0);
    plain.Fill(p[0], p[1], p[2], p[3]);
    EXPECT_IMAGES_NEAR("backlight_seven", out, plain, 0);
    EXPECT_IMAGES_NEAR("backlight_seven_model", out, Expected(src, 7, BackLightLayer()), 2);
}

// The orientation and the render size are taken when the GL resources are created: a later
// change shows only after the next creation.
TEST_F(BackLight, OrientationChangeNeedsRecreation) {
    glrig::Image src = vyrtest::ProbeXY();
    Start(256, 256, 0, BackLightLayer(), "change");
    Frame(src);
    glrig::Image o0 = h.Draw(100);
    h.out.lAuxParam0 = 2;
    EXPECT_IMAGES_NEAR("backlight_change_kept", h.Draw(100), o0, 0) << "no change before re-creation";
    ASSERT_EQ(h.TableRender()->DestroyGlResource(), 0);
    Expect(Case(), "change_after", h.Draw(100), Expected(src, 2, BackLightLayer()));
}

// SetProp fills the block from width, height and orientation; GetProp copies it out.
TEST_F(BackLight, SetPropAndGetProp) {
    Start(64, 64, 0, BackLightLayer(), "prop");
    CXJapanBackLightRender* r = dynamic_cast<CXJapanBackLightRender*>(h.TableRender());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetProp((_tag_XEffect_DefaultConstant*)nullptr), XERR_INVALID_PARAM);
    for (long o : {0L, 1L, 2L, 3L, 4L, -3L}) {
        ASSERT_EQ(r->SetProp(_tag_XEffect_Prop_Param{640, 480, o}), 0);
        _tag_XEffect_DefaultConstant k;
        memset(&k, 0x55, sizeof(k));
        ASSERT_EQ(r->GetProp(&k), 0);
        _tag_XEffect_DefaultConstant want = BackLightBlock(640, 480, o);
        EXPECT_EQ(memcmp(&k, &want, sizeof(k)), 0) << "orientation " << o;
    }
}

// The first effect is often created before the output rectangle has a size; the block is then
// filled at the first frame that has one, so the overlay is fitted and not read at 0 / 0.
TEST_F(BackLight, CreatedBeforeTheOutputHasASize) {
    std::string d = MakeDir(dir + "/late");
    ASSERT_TRUE(SavePng(d + "/backlight_256.data", BackLightCurve()));
    ASSERT_TRUE(SavePng(d + "/backlight_1024.data", BackLightLayer()));
    ASSERT_TRUE(Begin(320, 160));
    h.out.rcOutput = __tag_XRect{0, 0, 0, 0};
    h.out.lAuxParam0 = 1;
    ASSERT_EQ(h.Create(Case().dwId, d.c_str()), 0);
    h.out.rcOutput = __tag_XRect{0, 0, 320, 160};
    glrig::Image src(320, 160);
    for (int y = 0; y < 160; y++)
        for (int x = 0; x < 320; x++) {
            uint8_t* p = src.at(x, y);
            p[0] = (uint8_t)(x * 255 / 319);
            p[1] = (uint8_t)(y * 255 / 159);
            p[2] = 128;
            p[3] = 255;
        }
    Frame(src);
    Expect(Case(), "late_size", h.Draw(100), Expected(src, 1, BackLightLayer()));
}

// ---------------------------------------------------------------- Fleeting

// Fleeting needs no resource directory: its two pictures are compiled in.
TEST_F(OverlayTest, FleetingAgainstModel) {
    glrig::Image src = vyrtest::ProbeXY();
    ASSERT_TRUE(Begin(256, 256));
    ASSERT_EQ(h.Create(0x10000044, ""), 0);
    Frame(src);
    Inputs in;
    in.t0 = FleetingImage1();
    in.t1 = FleetingImage2();
    ASSERT_EQ(in.t0.width, 256);
    ASSERT_EQ(in.t0.height, 512);
    ASSERT_EQ(in.t1.width, 256);
    ASSERT_EQ(in.t1.height, 3);
    OverlayCase c{"Fleeting", 0x10000044, {}, nullptr, 0, 0, Model_Fleeting, true, "CXFleetingRender", TOL_LOOKUPS};
    Expect(c, "probe_xy", h.Draw(100), ModelImage(Model_Fleeting, in, src, 1.0f));
}

// Fleeting's read-back takes the output rectangle of the latest frame.
TEST_F(OverlayTest, FleetingReadBackFollowsOutputRectangle) {
    ASSERT_TRUE(Begin(256, 256));
    ASSERT_EQ(h.Create(0x10000044, ""), 0);
    Frame(vyrtest::ProbeXY());
    h.Draw(100);
    struct Rect {
        long l, t, r, b, w, hgt;
    };
    const Rect rects[] = {{0, 0, 256, 256, 256, 256}, {0, 0, 200, 120, 200, 120}, {100, 90, 20, 10, 80, 80}};
    for (const Rect& rc : rects) {
        h.out.rcOutput = __tag_XRect{rc.l, rc.t, rc.r, rc.b};
        h.Draw(100);
        __tag_XBITMAP* bmp = nullptr;
        ASSERT_EQ(h.TableRender()->RenderToOutput(&bmp), 0);
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(bmp->width, rc.w);
        EXPECT_EQ(bmp->height, rc.hgt);
        XBmpFree(bmp);
    }
}

// The pictures the library carries are exactly those of their pure functions.
TEST(FleetingImages, EmbeddedBytesDecodeToTheirFunctions) {
    struct Row {
        const Picture& (*embedded)();
        void (*make)(uint8_t*);
        int w, h;
    };
    const Row rows[] = {{FleetingImage1, XFleeting_Data1, XFLEETING_DATA1_WIDTH, XFLEETING_DATA1_HEIGHT},
                        {FleetingImage2, XFleeting_Data2, XFLEETING_DATA2_WIDTH, XFLEETING_DATA2_HEIGHT}};
    for (const Row& r : rows) {
        const Picture& p = r.embedded();
        ASSERT_EQ(p.width, r.w);
        ASSERT_EQ(p.height, r.h);
        ASSERT_EQ(p.channels, 3) << "8-bit R,G,B";
        std::vector<uint8_t> want((size_t)r.w * r.h * 3);
        r.make(want.data());
        EXPECT_EQ(p.data, want);
    }
}

}  // namespace

namespace {

// The creation steps that take the resource directory: with a directory holding the files the
// program and both tables are built into objects of the caller's; with an empty one the image
// tables fail with 3 and leave nothing (Pravo15Modified reads no file and builds either way).
template <class R>
void ResDirSteps(const char* name, const char* full, const char* empty, XRESULT withoutFiles) {
    SCOPED_TRACE(name);
    R r;
    CXGLProgram program;
    CXGLTexture tables[2];
    EXPECT_EQ(r.CreateProgramAndTable(&program, tables, const_cast<char*>(full)), 0);
    EXPECT_NE(program.GetProgramHandler(), 0u);
    EXPECT_EQ(r.DestroyProgramAndTable(&program, tables, 1), 0);
    CXGLTexture again[2];
    EXPECT_EQ(r.CreateTableTexture(again, const_cast<char*>(full)), 0);
    EXPECT_EQ(r.DestroyProgramAndTable(&program, again, 1), 0);
    CXGLProgram other;
    CXGLTexture none[2];
    R fresh;
    EXPECT_EQ(fresh.CreateProgramAndTable(&other, none, const_cast<char*>(empty)), withoutFiles);
    if (withoutFiles != 0) {
        EXPECT_EQ(none[0].GetTextureId(), 0u);
        EXPECT_EQ(none[1].GetTextureId(), 0u);
    }
    fresh.DestroyProgramAndTable(&other, none, 1);
}

TEST(OverlayResDir, CreationStepsTakeTheResourceDirectory) {
    VYR_REQUIRE_GL();
    const char* full = vyrtest::SampleResourceDir();
    ASSERT_NE(full[0], '\0');
    const std::string empty = TestDir() + "/empty-resources";
    MakeDir(empty);
    ResDirSteps<CXColdLomoRender>("ColdLomo", full, empty.c_str(), XERR_UNSUPPORTED);
    ResDirSteps<CXGoldenRender>("Golden", full, empty.c_str(), XERR_UNSUPPORTED);
    ResDirSteps<CXJapanBackLightRender>("JapanBackLight", full, empty.c_str(), XERR_UNSUPPORTED);
    ResDirSteps<CXLomography58Render>("Lomography58", full, empty.c_str(), XERR_UNSUPPORTED);
    ResDirSteps<CXRiseinstagramRender>("Riseinstagram", full, empty.c_str(), XERR_UNSUPPORTED);
    ResDirSteps<CXRiseinstagramModifiedRender>("RiseinstagramModified", full, empty.c_str(), XERR_UNSUPPORTED);
    ResDirSteps<CXPravo15ModifiedRender>("Pravo15Modified", full, empty.c_str(), 0);
}

}  // namespace
