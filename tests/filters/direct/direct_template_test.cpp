// The own-GL renderer template itself: its refusals, traces, view matrix, frames before the
// first one, lifecycle, the shell variants around it, and the hooks later filters build on
// (own uniforms, own vertices, a table on unit 0, clear alpha, an end step that only flushes,
// tables loaded when the effect is initialised, failing tables and programs).
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/xfiltershell.h"
#include "filters/common/xshadertexts.h"
#include "filters/direct/direct_support.h"
#include "filters/direct/xdirectfilters.h"
#include "gltoolkit/xglutility.h"
#include "platform/xbitmap.h"
#include "support/tracecapture.h"

// ---------------------------------------------------------------- test renderers

// A test text: red through row 0 of the table, green, blue and alpha as they come; it declares
// no "u_effectParam". Two renderers draw it, one of them uploading the constant.
static const char* g_szLookupFilter_VSCode = VYR_VS_COMMON;
static const char* g_szLookupFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    "vec4 lookup(vec4 colour, vec2 coord)\n"
    "{\n"
    "    return vec4(texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r, colour.g, colour.b, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(lookup);
static constexpr _tag_XTempFboDesc s_sPlainLookupDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXPlainLookupRender", &g_szLookupFilter_VSCode, &g_szLookupFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XCHALKBOARD_TABLE_ROWS, 0, XChalkBoard_BuildTableRows);
    return d;
}();
VYR_DECLARE_TEMPFBO_RENDER(CXPlainLookupRender);
VYR_DEFINE_TEMPFBO_RENDER(CXPlainLookupRender, s_sPlainLookupDesc)
static constexpr _tag_XTempFboDesc s_sParamLookupDesc = [] {
    _tag_XTempFboDesc d = s_sPlainLookupDesc;
    d.szRenderName = "CXParamLookupRender";
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);
    return d;
}();
VYR_DECLARE_TEMPFBO_RENDER(CXParamLookupRender);
VYR_DEFINE_TEMPFBO_RENDER(CXParamLookupRender, s_sParamLookupDesc)

// A table on unit 0 in place of the background, an own uniform from the layer, an own quad over
// the left half, a clear to opaque black and an end step that only flushes.
static const char* g_szHookFilter_VSCode = VYR_VS_COMMON;
static const char* g_szHookFilter_FSCode =
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform highp sampler2D txrBgLayer;\n"
    "uniform highp vec4 u_tint;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = vec4(texture2D(txrBgLayer, vec2(vFragTexcoord0.x, 0.0)).r, u_tint.g, u_tint.b, 1.0);\n"
    "}\n";
static XRESULT HookRows(uint8_t* rows, uint8_t*) {
    for (int i = 0; i < 256; i++) rows[i] = (uint8_t)(255 - i);
    return XERR_NONE;
}
static void HookUniforms(CXTempFboRender*, unsigned int program, const _tag_XIRender_LayerInfo* layer) {
    glUniform4f(glGetUniformLocation(program, "u_tint"), 0.0f, (float)layer->dwFilterID / 255.0f, 0.5f, 1.0f);
}
static void HookGeometry(CXTempFboRender*, const _tag_XIRender_LayerInfo*, _tag_XTempFboGeometry* g) {
    // Two triangles over x in -1..0, y in -1..1, four position floats and two texture floats.
    static const float pos[6][4] = {{-1, 1, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {-1, -1, 0, 1}, {-1, 1, 0, 1}, {0, -1, 0, 1}};
    static const float uv[6][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 0}};
    memcpy(g->fStorage, pos, sizeof(pos));
    memcpy(g->fStorage + 24, uv, sizeof(uv));
    g->pPosition = g->fStorage;
    g->lPosComponents = 4;
    g->lPosStride = 16;
    g->pTexcoord = g->fStorage + 24;
    g->lTexComponents = 2;
    g->lTexStride = 8;
    g->lVertexCount = 6;
}
static constexpr _tag_XTempFboDesc s_sHookDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXHookRender", &g_szHookFilter_VSCode, &g_szHookFilter_FSCode);
    XTempFboDesc_AddTable(&d, "txrBgLayer", 0, 1, 0, HookRows);
    d.fClearAlpha = 1.0f;
    d.bEndCopies = 0;
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER_RENDER;
    d.szBeginTrace = "==>CXHookRender::BeginRender(): finished, costTime=%ldms";
    d.pfnSetUniforms = HookUniforms;
    d.pfnGeometry = HookGeometry;
    return d;
}();
VYR_DECLARE_TEMPFBO_RENDER(CXHookRender);
VYR_DEFINE_TEMPFBO_RENDER(CXHookRender, s_sHookDesc)

// A table recipe that fails, and a fragment text that does not compile.
static int s_nFailCalls = 0;
static XRESULT FailRows(uint8_t*, uint8_t*) {
    s_nFailCalls++;
    return XERR_NO_MEMORY;
}
static constexpr _tag_XTempFboDesc s_sFailTableDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXFailTableRender", &g_szLookupFilter_VSCode, &g_szLookupFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, 1, 0, FailRows);
    return d;
}();
VYR_DECLARE_TEMPFBO_RENDER(CXFailTableRender);
VYR_DEFINE_TEMPFBO_RENDER(CXFailTableRender, s_sFailTableDesc)

static const char* g_szBrokenFilter_FSCode = "precision highp float;\nvoid main() { gl_FragColor = undeclared; }\n";
static constexpr _tag_XTempFboDesc s_sBrokenDesc = [] {
    return XTempFboDesc_Make("CXBrokenRender", &g_szLookupFilter_VSCode, &g_szBrokenFilter_FSCode);
}();
VYR_DECLARE_TEMPFBO_RENDER(CXBrokenRender);
VYR_DEFINE_TEMPFBO_RENDER(CXBrokenRender, s_sBrokenDesc)

// Tables read when the effect is initialised, and read again after they were released.
static int s_nLoadCalls = 0;
static std::string s_sLoadDir;
static XRESULT LoadInitTables(CXTempFboRender* r, const char* dir) {
    s_nLoadCalls++;
    s_sLoadDir = dir ? dir : "";
    return r->MakeRowsTable(&r->GetDesc()->sTable[0], r->GetTable(0));
}
static constexpr _tag_XTempFboDesc s_sInitDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXInitRender", &g_szLookupFilter_VSCode, &g_szLookupFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XCHALKBOARD_TABLE_ROWS, 0, XChalkBoard_BuildTableRows);
    d.lTableStep = XTEMPFBO_TABLES_AT_INIT;
    d.bReloadInitTables = 1;
    d.pfnLoadTablesAtInit = LoadInitTables;
    return d;
}();
VYR_DECLARE_TEMPFBO_RENDER(CXInitRender);
VYR_DEFINE_TEMPFBO_RENDER(CXInitRender, s_sInitDesc)

namespace {

using vyrdirect::DirectCase;
using vyrdirect::Where;
using vyrtest::FilterHarness;

// A picture of any size: r = x, g = y, b = 3x + 5y (all mod 256).
glrig::Image Picture(int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(x & 255);
            p[1] = (uint8_t)(y & 255);
            p[2] = (uint8_t)((3 * x + 5 * y) & 255);
            p[3] = 255;
        }
    return img;
}

// What the lookup text draws: red through ChalkBoard's row (a pure lookup), green and blue
// unchanged, alpha 1 after the copy pass.
glrig::Image LookupModel(const glrig::Image& src) {
    uint8_t row[256];
    EXPECT_EQ(XChalkBoard_BuildTableRows(row, nullptr), 0);
    glrig::Image img = src;
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = row[p[0]];
            p[3] = 255;
        }
    return img;
}

// A renderer driven by hand: the harness's shared resources, output and frames.
class TemplateTest : public vyrdirect::HandDrivenRendererTest {
protected:
    void SetUp() override { SetUpRenderer(Picture(64, 64)); }
    void FillTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, h.target.fbo);
        glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // One frame through the renderer: BeginRender, RenderLayer, EndRender.
    glrig::Image Frame(CXTempFboRender& r, XRESULT* pLayerRes = nullptr) {
        FillTarget();
        EXPECT_EQ(r.BeginRender(&param), 0);
        XRESULT lr = r.RenderLayer(&layer);
        if (pLayerRes) *pLayerRes = lr;
        EXPECT_EQ(r.EndRender(), 0);
        return glrig::ReadFbo(h.target);
    }
    glrig::Image Sentinel() {
        glrig::Image s(64, 64);
        s.Fill(51, 102, 153, 204);
        return s;
    }
};

TEST_F(TemplateTest, BeginRenderRefusals) {
    CXChalkBoardRender r;
    EXPECT_EQ(r.BeginRender(nullptr), 2);
    _tag_XIRender_Param p = param;
    p.fnLockCameraImgData = nullptr;
    EXPECT_EQ(r.BeginRender(&p), 2);
    p = param;
    p.fnUnlockCameraImgData = nullptr;
    EXPECT_EQ(r.BeginRender(&p), 2);
    p = param;
    p.pRenderResource = nullptr;
    EXPECT_EQ(r.BeginRender(&p), 2);
    EXPECT_EQ(r.GetProgram()->GetProgramHandler(), 0u) << "nothing was made";
}

TEST_F(TemplateTest, NullLayerBeforeAnyGlCall) {
    CXChalkBoardRender r;
    ASSERT_EQ(r.CreateGlResource(&param), 0);
    ASSERT_EQ(glrig::TakeGLError(), (GLenum)GL_NO_ERROR);
    GLint programBefore = -1;
    glUseProgram(0);
    EXPECT_EQ(r.RenderFilter(nullptr, r.GetTempFbo()), 2);
    EXPECT_EQ(r.RenderLayer(nullptr), 2);
    glGetIntegerv(GL_CURRENT_PROGRAM, &programBefore);
    EXPECT_EQ(programBefore, 0) << "no GL call was made";
}

TEST_F(TemplateTest, CreateOnReadyRendererWarnsAndKeepsItsObjects) {
    CXChalkBoardRender r;
    ASSERT_EQ(r.CreateGlResource(&param), 0);
    const unsigned int program = r.GetProgram()->GetProgramHandler();
    const unsigned int table = r.GetTable(0)->GetTextureId();
    TraceCapture traces;
    EXPECT_EQ(r.CreateGlResource(&param), 0);
    EXPECT_TRUE(traces.Contains("==>CXChalkBoardRender::CreateGlResource(): [WARNING] GL resource is ready!"));
    EXPECT_EQ(r.GetProgram()->GetProgramHandler(), program);
    EXPECT_EQ(r.GetTable(0)->GetTextureId(), table);
}

// No frame has arrived (or the frame is bad): nothing is drawn and the output keeps what it held.
TEST_F(TemplateTest, NoFrameDrawsNothing) {
    h.frames.frame = _tag_Ombrix_ImgData{};
    CXChalkBoardRender r;
    XRESULT lr = 0;
    glrig::Image out = Frame(r, &lr);
    EXPECT_EQ(lr, 5);
    EXPECT_IMAGES_NEAR("no_frame", out, Sentinel(), 0);
    // The next good frame draws.
    h.frames.SetTexture(tex, false, 64, 64);
    out = Frame(r, &lr);
    EXPECT_EQ(lr, 0);
    EXPECT_TRUE(vyrdirect::MatchesModel(*vyrdirect::FindDirectCase("ChalkBoard"), "after_no_frame", out,
                                        vyrdirect::DirectModelImage(*vyrdirect::FindDirectCase("ChalkBoard"), src,
                                                                    Where::Output)));
}

// A program without "u_effectParam" draws the same as one that has it uploaded: the upload to
// location -1 changes nothing and raises no GL error.
TEST_F(TemplateTest, UploadToMissingUniformChangesNothing) {
    CXParamLookupRender withParam;
    CXPlainLookupRender without;
    glrig::Image a = Frame(withParam);
    EXPECT_EQ(glrig::TakeGLError(), (GLenum)GL_NO_ERROR);
    glrig::Image b = Frame(without);
    EXPECT_IMAGES_NEAR("missing_uniform", a, b, 0);
    EXPECT_IMAGES_NEAR("lookup_model", a, LookupModel(src), 0);
}

// The view matrix of a 1080 x 1920 surface drawn at its own size holds 0.5625, and the shell's
// quad covers the viewport exactly (a surface of the same proportions, smaller, stands in).
TEST(DirectViewMatrix, SurfaceProportions) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(270, 480));
    h.surfaceW = 270;
    h.surfaceH = 480;
    glrig::Image src = Picture(270, 480);
    unsigned int tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 270, 480);
    ASSERT_EQ(h.Create(0x10000067), 0);
    CXTempFboRender* r = vyrdirect::DirectRender(h);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetViewMatrix()->m[5], 0.5625f);
    EXPECT_EQ(r->GetViewMatrix()->m[0], 1.0f);
    const DirectCase& c = *vyrdirect::FindDirectCase("ChalkBoard");
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "surface_proportions", h.Draw(100),
                                        vyrdirect::DirectModelImage(c, src, Where::Output)));
    EXPECT_EQ(r->GetViewMatrix()->m[5], 0.5625f);
    h.End();
    glrig::FreeTexture(tex);
}

// A layer quad other than the shell's full-screen one is drawn with the view matrix made with the
// GL resources (here the identity scale of a square render size): a quad 2 wide and 0.5 high
// covers the middle quarter of TempFBO1's rows, the rest keeps the clear colour (alpha 0).
TEST_F(TemplateTest, LayerQuadKeepsItsShape) {
    CXChalkBoardRender r;
    ASSERT_EQ(r.CreateGlResource(&param), 0);
    const _tag_XGL_VertexInfo q[6] = {{-1, 0.25f, 0, 0, 1}, {1, 0.25f, 0, 1, 1},    {1, -0.25f, 0, 1, 0},
                                      {-1, -0.25f, 0, 0, 0}, {-1, 0.25f, 0, 0, 1}, {1, -0.25f, 0, 1, 0}};
    memcpy(quad, q, sizeof(q));
    Frame(r);
    const glrig::Image temp = vyrdirect::ReadTempFbo(h);
    int drawn = 0, first = -1;
    for (int y = 0; y < 64; y++)
        if (temp.at(32, y)[3] != 0) {
            drawn++;
            if (first < 0) first = y;
        }
    EXPECT_EQ(drawn, 16) << "a quarter of the 64 rows";
    EXPECT_EQ(first, 24) << "centred";
    EXPECT_EQ(r.GetViewMatrix()->m[5], 1.0f) << "the matrix made at creation";
    r.DestroyGlResource();
}

struct SurfaceCase {
    const char* name;
    int surfaceW, surfaceH;  // recorded when the effect is created
    int renderW, renderH;    // the output rectangle
};

// Whatever surface the effect was created with, the whole of BGFBO lands on the whole of
// TempFBO1: the first effect is created while the surface is still 0 x 0 (the shell's quad is
// then 2 x 2), and the output rectangle need not have the surface's proportions.
TEST(DirectViewMatrix, QuadAlwaysFillsTheViewport) {
    const SurfaceCase cases[] = {{"surface_0x0", 0, 0, 96, 160},
                                 {"surface_portrait_square_output", 90, 160, 64, 64},
                                 {"surface_square_portrait_output", 64, 64, 60, 100}};
    const DirectCase& c = *vyrdirect::FindDirectCase("ChalkBoard");
    for (const SurfaceCase& s : cases) {
        FilterHarness h;
        ASSERT_TRUE(h.Begin(s.renderW, s.renderH));
        h.surfaceW = s.surfaceW;
        h.surfaceH = s.surfaceH;
        glrig::Image src = Picture(s.renderW, s.renderH);
        unsigned int tex = vyrtest::UploadImage(src);
        h.frames.SetTexture(tex, false, s.renderW, s.renderH);
        ASSERT_EQ(h.Create(c.dwId), 0);
        EXPECT_TRUE(vyrdirect::MatchesModel(c, s.name, h.Draw(100), vyrdirect::DirectModelImage(c, src, Where::Output)))
            << s.name;
        h.End();
        glrig::FreeTexture(tex);
    }
}

// ---------------------------------------------------------------- traces and selection

struct TraceCase {
    const char* name;
    unsigned long id;
    const char* create;       // the shell's creation trace
    const char* created;      // the renderer's creation trace
    const char* drawn;        // the draw trace
    bool bCreationCostTime;   // the creation trace carries the milliseconds
};

TEST(DirectTraces, SelectionAndTexts) {
    const TraceCase cases[] = {
        {"ChalkBoard", 0x10000067, "==>XChalkBoardFilter_Create(): successful",
         "==>CXChalkBoardRender::CreateGlResource(): successful, renderFBOSize=(64, 64)",
         "==>CXChalkBoardRender::RenderLayer(): finished, lVtxCount=6, costTime=", false},
        {"Colour", 0x10000153, "==>XColourFilter_Create(): successful",
         "==>CXColourRender::CreateGlResource(): successful, renderFBOSize=(64, 64), costTime=",
         "==>CXColourRender::RenderFilter(): finished, costTime=", true},
        {"Izakaya", 0x10000085, "==>XIzakayaFilter_Create(): successful",
         "==>CXIzakayaRender::CreateGlResource(): successful, renderFBOSize=(64, 64)",
         "==>CXIzakayaRender::RenderLayer(): finished, lVtxCount=6, costTime=", false},
        {"Lomomagic", 0x10000001, "==>XLomomagicFilter_Create(): successful",
         "==>CXLomomagicRender::CreateGlResource(): successful, renderFBOSize=(64, 64)",
         "==>CXLomomagicRender::RenderLayer(): finished, lVtxCount=6, costTime=", false},
    };
    for (const TraceCase& t : cases) {
        FilterHarness h;
        ASSERT_TRUE(h.Begin(64, 64));
        glrig::Image src = Picture(64, 64);
        unsigned int tex = vyrtest::UploadImage(src);
        h.frames.SetTexture(tex, false, 64, 64);
        TraceCapture traces;
        ASSERT_EQ(h.Create(t.id), 0) << t.name;
        h.Draw(100);
        EXPECT_TRUE(traces.Contains(t.create)) << t.name << "\n" << traces.All();
        EXPECT_TRUE(traces.Contains(t.created)) << t.name;
        EXPECT_EQ(traces.Contains(t.created, "costTime"), t.bCreationCostTime) << t.name;
        EXPECT_TRUE(traces.Contains(t.drawn)) << t.name;
        if (std::string(t.name) == "Colour") {
            EXPECT_TRUE(traces.Contains("==>CXColourRender::CreateTableTexture(): finished, calculate=", "textureTime="));
        }
        h.End();
        glrig::FreeTexture(tex);
    }
}

// ---------------------------------------------------------------- shell variants

// F and FS hand the renderer level 100, F70 and FS70 also the sub-filter 70: the template reads
// neither, so every variant draws the same picture at every level.
template <long Variant>
glrig::Image DrawThroughShell(FilterHarness& h, long level) {
    typedef CXFilterShell<CXChalkBoardRender, Variant> Shell;
    _tag_XEffect_InitParam ip{};
    ip.pRenderResource = &h.res;
    ip.lEffectID = 0x10000067;
    ip.szResPath = "";
    ip.lSurfaceWidth = h.width;
    ip.lSurfaceHeight = h.height;
    ip.lShortSide = h.width < h.height ? h.width : h.height;
    ip.lLongSide = h.width < h.height ? h.height : h.width;
    ip.pOutputFbo = &h.out;
    ip.fnLockCameraImgData = vyrtest::FrameStore::Lock;
    ip.fnUnlockCameraImgData = vyrtest::FrameStore::Unlock;
    ip.pUserData = &h.frames;
    Shell* e = new Shell();
    EXPECT_NE(e, nullptr);
    if (e == nullptr) return glrig::Image();
    EXPECT_EQ(e->Init(&ip), 0);
    EXPECT_EQ(e->CreateGlResource(), 0);
    h.out.lOpacity = level;
    glBindFramebuffer(GL_FRAMEBUFFER, h.target.fbo);
    glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(e->Render(), 0);
    glrig::Image out = glrig::ReadFbo(h.target);
    e->Deinit(1);
    delete e;
    h.out.lOpacity = 100;
    return out;
}

TEST(DirectShellVariants, LevelAndSubFilterAreNotRead) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(64, 64));
    glrig::Image src = Picture(64, 64);
    unsigned int tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 64, 64);
    const DirectCase& c = *vyrdirect::FindDirectCase("ChalkBoard");
    glrig::Image reference = DrawThroughShell<XSHELL_F>(h, 100);
    EXPECT_TRUE(vyrdirect::MatchesModel(c, "variant_F", reference, vyrdirect::DirectModelImage(c, src, Where::Output)));
    for (long level : {100L, 40L, 0L}) {
        const std::string at = "_level" + std::to_string(level);
        EXPECT_IMAGES_NEAR("variant_F" + at, DrawThroughShell<XSHELL_F>(h, level), reference, 0);
        EXPECT_IMAGES_NEAR("variant_FS" + at, DrawThroughShell<XSHELL_FS>(h, level), reference, 0);
        EXPECT_IMAGES_NEAR("variant_F70" + at, DrawThroughShell<XSHELL_F70>(h, level), reference, 0);
        EXPECT_IMAGES_NEAR("variant_FS70" + at, DrawThroughShell<XSHELL_FS70>(h, level), reference, 0);
    }
    h.End();
    glrig::FreeTexture(tex);
}

// ---------------------------------------------------------------- hooks

TEST_F(TemplateTest, HooksOwnUniformsQuadUnitZeroClearAndFlushOnly) {
    CXHookRender r;
    TraceCapture traces;
    glrig::Image out = Frame(r);
    // The end step only flushes: the output keeps what it held.
    EXPECT_IMAGES_NEAR("hook_output_untouched", out, Sentinel(), 0);
    glrig::Image temp = glrig::ReadPixels(r.GetTempFbo(), 0, 0, 64, 64);
    for (int x = 0; x < 64; x += 7) {
        const uint8_t* p = temp.at(x, 20);
        if (x < 32) {
            // u = (x + 0.5) / 32 over the left half: entry floor(8 x + 4) of the 255 - i row.
            EXPECT_EQ(p[0], 255 - (8 * x + 4)) << "x " << x;
            EXPECT_EQ(p[1], 70) << "the uniform hook set the layer's sub-filter";
            EXPECT_NEAR(p[2], 128, 1);
            EXPECT_EQ(p[3], 255);
        } else {
            EXPECT_EQ(p[0], 0) << "x " << x;
            EXPECT_EQ(p[1], 0);
            EXPECT_EQ(p[2], 0);
            EXPECT_EQ(p[3], 255) << "cleared to opaque black";
        }
    }
    EXPECT_TRUE(traces.Contains("==>CXHookRender::RenderFilter(): finished, render_costTime="));
    EXPECT_TRUE(traces.Contains("==>CXHookRender::BeginRender(): finished, costTime="));
    // The picture reaches the output only through the video-record copy.
    ASSERT_EQ(r.VideoRecordRender(), 0);
    EXPECT_IMAGES_NEAR("hook_video_record", glrig::ReadFbo(h.target), temp, 0);
}

TEST_F(TemplateTest, FailingTableFailsCreationAndRetries) {
    s_nFailCalls = 0;
    CXFailTableRender r;
    TraceCapture traces;
    EXPECT_EQ(r.CreateGlResource(&param), 4);
    EXPECT_TRUE(traces.Contains("==>CXFailTableRender::CreateTableTexture(): [ERROR] fail to compute table"));
    EXPECT_TRUE(traces.Contains("==>CXFailTableRender::CreateGlResource(): [ERROR] fail to create table texture!"));
    EXPECT_EQ(r.GetProgram()->GetProgramHandler(), 0u) << "what was made is released";
    EXPECT_EQ(r.GetTable(0)->GetTextureId(), 0u);
    // The next frame tries again and hands the code back.
    FillTarget();
    EXPECT_EQ(r.BeginRender(&param), 4);
    EXPECT_EQ(s_nFailCalls, 2);
}

TEST_F(TemplateTest, BrokenProgramFailsCreation) {
    CXBrokenRender r;
    TraceCapture traces;
    EXPECT_EQ(r.CreateGlResource(&param), 3);
    EXPECT_TRUE(traces.Contains("==>CXBrokenRender::CreateGlResource(): [ERROR] fail to initialize effect program!"));
    EXPECT_EQ(r.GetProgram()->GetProgramHandler(), 0u);
}

// Tables read at the effect's Init (through the shell's table-loading step) and, once the GL
// objects were released, again from the kept directory when the renderer is made again.
TEST_F(TemplateTest, TablesLoadedAtInit) {
    typedef CXFilterShell<CXInitRender, XSHELL_F, true> Shell;
    s_nLoadCalls = 0;
    _tag_XEffect_InitParam ip{};
    ip.pRenderResource = &h.res;
    ip.lEffectID = 0x10000067;
    ip.szResPath = "some/res/dir";
    ip.lSurfaceWidth = 64;
    ip.lSurfaceHeight = 64;
    ip.lShortSide = 64;
    ip.lLongSide = 64;
    ip.pOutputFbo = &h.out;
    ip.fnLockCameraImgData = vyrtest::FrameStore::Lock;
    ip.fnUnlockCameraImgData = vyrtest::FrameStore::Unlock;
    ip.pUserData = &h.frames;
    Shell* e = new Shell();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->Init(&ip), 0);
    EXPECT_EQ(s_nLoadCalls, 1);
    EXPECT_EQ(s_sLoadDir, "some/res/dir");
    ASSERT_EQ(e->CreateGlResource(), 0);
    EXPECT_EQ(s_nLoadCalls, 1) << "no table step while the tables are there";
    CXTempFboRender* r = e->GetFilterRender();
    EXPECT_STREQ(r->GetResDir(), "some/res/dir");
    FillTarget();
    ASSERT_EQ(e->Render(), 0);
    glrig::Image first = glrig::ReadFbo(h.target);
    EXPECT_IMAGES_NEAR("init_tables", first, LookupModel(src), 0);

    ASSERT_EQ(e->ResetGlResource(), 0);
    FillTarget();
    ASSERT_EQ(e->Render(), 0);  // re-created lazily, tables read again
    EXPECT_EQ(s_nLoadCalls, 2);
    EXPECT_IMAGES_NEAR("init_tables_reloaded", glrig::ReadFbo(h.target), first, 0);
    e->Deinit(1);
    delete e;
}

// ---------------------------------------------------------------- lifecycle of the four

class DirectLifecycle : public vyrtest::TextureFrameTest, public ::testing::WithParamInterface<DirectCase> {
protected:
    void SetUp() override { SetUpShowing(64, 64, Picture(64, 64)); }
};

// Destroy and create again, and a renderer whose GL objects were destroyed: the next frame
// makes them again (lazily, from BeginRender) and draws the same picture.
TEST_P(DirectLifecycle, RecreateAndLazyCreation) {
    const std::string n = GetParam().szName;
    ASSERT_EQ(h.Create(GetParam().dwId), 0);
    glrig::Image first = h.Draw(100);
    h.Destroy(1);
    ASSERT_EQ(h.Create(GetParam().dwId), 0);
    EXPECT_IMAGES_NEAR(n + "_recreate", h.Draw(100), first, 0);
    CXTempFboRender* r = vyrdirect::DirectRender(h);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->DestroyGlResource(), 0);
    EXPECT_EQ(r->GetProgram()->GetProgramHandler(), 0u);
    EXPECT_IMAGES_NEAR(n + "_lazy", h.Draw(100), first, 0);
}

TEST_P(DirectLifecycle, LostContextGivesSameOutput) {
    ASSERT_EQ(h.Create(GetParam().dwId), 0);
    glrig::Image before = h.Draw(100);
    ASSERT_TRUE(h.LoseContext());
    tex = vyrtest::UploadImage(src);
    h.frames.SetTexture(tex, false, 64, 64);
    EXPECT_IMAGES_NEAR(std::string(GetParam().szName) + "_lost_context", h.Draw(100), before, 0);
}

// Three create / draw / reset / draw / destroy cycles (ASan finds what leaks).
TEST_P(DirectLifecycle, CreateResetCycles) {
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

// The capture reads back the output framebuffer: the filtered, turned picture.
TEST_P(DirectLifecycle, CaptureReadsTheOutput) {
    ASSERT_EQ(h.Create(GetParam().dwId), 0);
    glrig::Image out = h.Draw(100);
    __tag_XBITMAP* bmp = nullptr;
    ASSERT_EQ(h.mgr.Effect_CaptureToBuffer(nullptr, 0, &bmp), 0);
    ASSERT_NE(bmp, nullptr);
    ASSERT_EQ(bmp->width, 64);
    ASSERT_EQ(bmp->height, 64);
    glrig::Image captured(64, 64);
    for (int y = 0; y < 64; y++) memcpy(captured.at(0, y), bmp->plane[0] + (size_t)y * bmp->pitch[0], 64 * 4);
    XBmpFree(bmp);
    EXPECT_IMAGES_NEAR(std::string(GetParam().szName) + "_capture", captured, out, 0);
}

INSTANTIATE_TEST_SUITE_P(Direct, DirectLifecycle, ::testing::ValuesIn(vyrdirect::DirectCases()), vyrdirect::CaseName);

}  // namespace
