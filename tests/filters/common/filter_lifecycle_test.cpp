// Lifecycle of the program-and-table renderers: destroy and create again, a lost context, lazy
// re-creation, repeated cycles (run under ASan for leaks), the render size at every frame, the
// resource directory, and the refusals of the template.
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_harness.h"
#include "filters/common/filters_case_table.h"
#include "gltoolkit/xgl.h"
#include "platform/xbitmap.h"
#include "tools/common/xpngwriter.h"

namespace {

using vyrtest::FilterCase;
using vyrtest::FilterHarness;

std::string CaseName(const ::testing::TestParamInfo<FilterCase>& info) { return info.param.szName; }

// The fragment source the renderer's program was compiled from.
std::string FragmentSource(CXProgramTableRender* r) {
    if (r == nullptr) return "";
    GLuint sh = r->GetProgram()->GetFragmentShaderHandler();
    if (sh == 0) return "";
    GLint len = 0;
    glGetShaderiv(sh, GL_SHADER_SOURCE_LENGTH, &len);
    std::vector<char> buf((size_t)len + 1, 0);
    glGetShaderSource(sh, len + 1, nullptr, buf.data());
    return std::string(buf.data());
}

size_t Occurrences(const std::string& hay, const std::string& needle) {
    size_t n = 0;
    for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) n++;
    return n;
}

class FilterLifecycle : public vyrtest::TextureFrameTest, public ::testing::WithParamInterface<FilterCase> {
protected:
    void SetUp() override { SetUpShowing(64, 64, vyrtest::ProbeXY()); }
};

// Destroy and create again: the same picture, and the same fragment source, made of the base
// text followed by the filter's own text, each once.
TEST_P(FilterLifecycle, RecreateGivesSameOutputAndSource) {
    ASSERT_EQ(h.Create(GetParam().dwId), 0);
    glrig::Image first = h.Draw(100);
    std::string source1 = FragmentSource(h.TableRender());
    const _tag_XProgramTableDesc* d = h.TableRender()->GetDesc();
    std::string base = *d->ppBaseFSCode, own = *d->ppFSCode;
    EXPECT_EQ(source1, base + own);
    EXPECT_EQ(Occurrences(source1, "#extension"), 1u);

    h.Destroy(1);
    ASSERT_EQ(h.Create(GetParam().dwId), 0);
    glrig::Image second = h.Draw(100);
    EXPECT_EQ(FragmentSource(h.TableRender()), source1);
    EXPECT_IMAGES_NEAR(std::string(GetParam().szName) + "_recreate", second, first, 0);

    // A second creation of the same renderer after DestroyGlResource builds the same source.
    CXProgramTableRender* r = h.TableRender();
    ASSERT_EQ(r->DestroyGlResource(), 0);
    glrig::Image third = h.Draw(100);  // re-created lazily by BeginRender
    EXPECT_EQ(FragmentSource(r), source1);
    EXPECT_IMAGES_NEAR(std::string(GetParam().szName) + "_lazy", third, first, 0);
}

// A lost context: the renderer forgets its GL names, the next frame builds everything again in
// the new context (the L and F variants hand BeginRender no resource path) and draws the same.
TEST_P(FilterLifecycle, LostContextGivesSameOutput) {
    ASSERT_EQ(h.Create(GetParam().dwId), 0);
    glrig::Image before = h.Draw(100);
    ASSERT_TRUE(h.LoseContext());
    tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 256, 256);
    glrig::Image after = h.Draw(100);
    EXPECT_IMAGES_NEAR(std::string(GetParam().szName) + "_lost_context", after, before, 0);
}

// Three create / draw / reset / draw / destroy cycles (ASan finds what leaks).
TEST_P(FilterLifecycle, CreateResetCycles) {
    glrig::Image reference;
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(h.Create(GetParam().dwId), 0);
        glrig::Image a = h.Draw(100);
        ASSERT_EQ(h.mgr.Effect_ResetGlResource(), 0);
        glrig::Image b = h.Draw(100);
        if (i == 0) reference = a;
        EXPECT_IMAGES_NEAR(std::string(GetParam().szName) + "_cycle", a, reference, 0);
        EXPECT_IMAGES_NEAR(std::string(GetParam().szName) + "_cycle_reset", b, reference, 0);
        h.Destroy(i == 1 ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Modelled, FilterLifecycle, ::testing::ValuesIn(vyrtest::ModelledCases()), CaseName);

// ---------------------------------------------------------------- the template itself

class ProgramTableTemplate : public vyrtest::TextureFrameTest {
protected:
    void SetUp() override { SetUpShowing(64, 64, vyrtest::ProbeXY()); }
    _tag_XIRender_Param Param() { return vyrtest::HarnessRenderParam(h, 64, 64); }
};

// BeginRender with a null unlock callback answers 2 and creates nothing.
TEST_F(ProgramTableTemplate, BeginRenderRefusesMissingCallback) {
    CXDeepquiteRender r;
    _tag_XIRender_Param p = Param();
    p.fnUnlockCameraImgData = nullptr;
    EXPECT_EQ(r.BeginRender(&p), 2);
    EXPECT_EQ(r.GetProgram()->GetProgramHandler(), 0u);
    EXPECT_EQ(r.GetTables()[0].GetTextureId(), 0u);
    EXPECT_EQ(r.BeginRender(nullptr), 2);
    EXPECT_EQ(r.CreateProgramAndTable(nullptr, r.GetTables()), 2);
    EXPECT_EQ(r.DestroyProgramAndTable(r.GetProgram(), nullptr, 1), 2);
}

// The render size follows the output rectangle at every frame, and the shared framebuffers get
// storage at that size (a capture of the output then has the size of the output rectangle).
TEST_F(ProgramTableTemplate, RenderSizeFollowsOutputRectangle) {
    ASSERT_EQ(h.Create(vyrtest::FindCase("Deepquite")->dwId), 0);
    h.Draw(100);
    EXPECT_EQ(h.TableRender()->GetRenderSize().lWidth, 64);
    h.out.rcOutput = __tag_XRect{0, 0, 32, 48};
    h.Draw(100);
    EXPECT_EQ(h.TableRender()->GetRenderSize().lWidth, 32);
    EXPECT_EQ(h.TableRender()->GetRenderSize().lHeight, 48);
    EXPECT_EQ(h.res.GetRenderSize().lWidth, 32);
    EXPECT_EQ(h.res.GetRenderSize().lHeight, 48);
    __tag_XBITMAP* bmp = nullptr;
    ASSERT_EQ(h.mgr.Effect_CaptureToBuffer(nullptr, 0, &bmp), 0);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->width, 32);
    EXPECT_EQ(bmp->height, 48);
    XBmpFree(bmp);
}

// The resource directory: joined as "%s/%s"; a null or empty directory is a missing file; the
// last non-null directory is kept for a lazy re-creation that hands none.
TEST_F(ProgramTableTemplate, ResourceDirectory) {
    CXDeepquiteRender r;
    char path[64];
    EXPECT_EQ(r.MakeResFilePath("a.data", path, sizeof(path)), 0x1008);
    _tag_XIRender_Param p = Param();
    p.szResPath = "";
    ASSERT_EQ(r.BeginRender(&p), 0);
    EXPECT_EQ(r.MakeResFilePath("a.data", path, sizeof(path)), 0x1008) << "an empty directory opens nothing";
    p.szResPath = "/res/dir";
    r.DestroyGlResource();
    ASSERT_EQ(r.BeginRender(&p), 0);
    p.szResPath = nullptr;
    r.DestroyGlResource();
    ASSERT_EQ(r.BeginRender(&p), 0);
    ASSERT_EQ(r.MakeResFilePath("a.data", path, sizeof(path)), 0);
    EXPECT_STREQ(path, "/res/dir/a.data");
    EXPECT_EQ(r.MakeResFilePath("%s%n%s.data", path, sizeof(path)), 0);
    EXPECT_STREQ(path, "/res/dir/%s%n%s.data") << "a file name is never a format";
    std::string longName(100, 'x');
    EXPECT_EQ(r.MakeResFilePath(longName.c_str(), path, sizeof(path)), 0x1008) << "a path that does not fit";
    r.DestroyGlResource();
}

// A fragment source over the 102,400-byte limit is refused with 4 and nothing is compiled.
const char* g_szLongText = nullptr;
const char* g_szShortText = "void main() { gl_FragColor = vec4(1.0); }\n";
const char* g_szVS = "attribute vec4 vPosition; void main() { gl_Position = vPosition; }\n";

TEST_F(ProgramTableTemplate, OverlongSourceIsRefused) {
    std::string big(102400, ' ');
    g_szLongText = big.c_str();
    static const _tag_XProgramTableDesc desc = {
        "CXTooLongRender", &g_szVS, &g_szLongText, &g_szShortText, 1,
        {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}}, XCONSTANTS_NONE, nullptr, 0};
    CXProgramTableRender r(&desc);
    EXPECT_EQ(r.CreateProgramAndTable(r.GetProgram(), r.GetTables()), 4);
    EXPECT_EQ(r.GetProgram()->GetProgramHandler(), 0u);
    big.resize(1000);
    g_szLongText = big.c_str();
    EXPECT_EQ(r.CreateProgramAndTable(r.GetProgram(), r.GetTables()), 0);
    r.DestroyProgramAndTable(r.GetProgram(), r.GetTables(), 1);
}

// A table recipe that fails makes creation fail with its code, nothing left behind.
XRESULT FailingRows(uint8_t*, uint8_t*) { return 4; }
const char* g_szVSFull = "attribute vec4 vPosition; void main() { gl_Position = vPosition; }\n";
const char* g_szBase = "precision highp float;\n";

TEST_F(ProgramTableTemplate, FailingTableFailsCreation) {
    static const _tag_XProgramTableDesc desc = {
        "CXFailingRender", &g_szVSFull, &g_szBase, &g_szShortText, 1,
        {{XTABLE_KIND_ROWS, 2, 0, FailingRows, nullptr, nullptr, 0, nullptr, 0}}, XCONSTANTS_NONE, nullptr, 0};
    CXProgramTableRender r(&desc);
    _tag_XIRender_Param p = Param();
    EXPECT_EQ(r.CreateGlResource(&p), 4);
    EXPECT_EQ(r.GetProgram()->GetProgramHandler(), 0u);
    EXPECT_EQ(r.GetTables()[0].GetTextureId(), 0u);
    EXPECT_EQ(r.BeginRender(&p), 4) << "the next frame tries again and fails the same way";
}

// Tables from images: a PNG compiled in (bytes in memory) and a PNG file of the resource
// directory, both drawn as table 0. A file is found through the last directory given, also when
// a later lazy re-creation hands none; without any directory the creation fails with 0x1008.
const char* g_szImageVS =
    "attribute vec4 vPosition;\nattribute vec4 vTexcoord0;\nvarying vec2 t;\n"
    "void main() { gl_Position = vPosition; t = vTexcoord0.xy; }\n";
const char* g_szImageBase = "precision highp float;\nvarying vec2 t;\nuniform sampler2D sampler2DEffectTable;\n";
const char* g_szImageFS = "void main() { gl_FragColor = texture2D(sampler2DEffectTable, t); }\n";
std::vector<uint8_t> g_png;

TEST_F(ProgramTableTemplate, ImageAndResourceFileTables) {
    // A 4 x 4 RGBA picture: red, green, blue, white columns.
    XPngWriteImage img;
    img.width = 4;
    img.height = 4;
    img.colorType = XPNGW_RGBA;
    static const uint8_t cols[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            for (int c = 0; c < 4; c++) img.samples.push_back(cols[x][c]);
    ASSERT_TRUE(XPngWriter_ToMemory(img, g_png));
    std::string dir = glrig::TestOutputDir() + "/restable";
    mkdir(dir.c_str(), 0755);
    ASSERT_TRUE(XPngWriter_ToFile((dir + "/table.data").c_str(), img));

    static _tag_XProgramTableDesc imageDesc = {
        "CXImageTableRender", &g_szImageVS, &g_szImageBase, &g_szImageFS, 1,
        {{XTABLE_KIND_IMAGE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, XGLTEXTURE_FILTER_NEAREST}},
        XCONSTANTS_NONE, nullptr, 0};
    imageDesc.sTable[0].pImage = g_png.data();
    imageDesc.sTable[0].lImageBytes = g_png.size();
    static const _tag_XProgramTableDesc fileDesc = {
        "CXFileTableRender", &g_szImageVS, &g_szImageBase, &g_szImageFS, 1,
        {{XTABLE_KIND_RESFILE, 0, 0, nullptr, nullptr, nullptr, 0, "table.data", XGLTEXTURE_FILTER_NEAREST}},
        XCONSTANTS_NONE, nullptr, 0};

    glrig::Image expected(64, 64);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) std::copy(cols[x / 16], cols[x / 16] + 4, expected.at(x, y));
    _tag_XIRender_LayerInfo layer{};
    layer.lOpacity = 100;

    CXProgramTableRender fromImage(&imageDesc);
    _tag_XIRender_Param p = Param();
    ASSERT_EQ(fromImage.BeginRender(&p), 0);
    ASSERT_EQ(fromImage.RenderLayer(&layer), 0);
    EXPECT_IMAGES_NEAR("image_table", glrig::ReadFbo(h.target), expected, 0);
    fromImage.DestroyGlResource();

    CXProgramTableRender fromFile(&fileDesc);
    p.szResPath = nullptr;
    EXPECT_EQ(fromFile.BeginRender(&p), 0x1008) << "no directory known: the file is missing";
    p.szResPath = "";
    EXPECT_EQ(fromFile.BeginRender(&p), 0x1008) << "an empty directory opens nothing";
    p.szResPath = dir.c_str();
    ASSERT_EQ(fromFile.BeginRender(&p), 0);
    ASSERT_EQ(fromFile.RenderLayer(&layer), 0);
    EXPECT_IMAGES_NEAR("file_table", glrig::ReadFbo(h.target), expected, 0);
    fromFile.ResetGlResource();  // lost: the next frame re-creates, handed no directory
    p.szResPath = nullptr;
    ASSERT_EQ(fromFile.BeginRender(&p), 0);
    ASSERT_EQ(fromFile.RenderLayer(&layer), 0);
    EXPECT_IMAGES_NEAR("file_table_again", glrig::ReadFbo(h.target), expected, 0);
    fromFile.DestroyGlResource();
}

}  // namespace
