// GL tests of the curve-table filters beyond the shared suites: Lomo3 (full strength, its alpha
// written as it is, the per-frame dark-corner block, the style mode), N3vscocam's render size,
// LomoMagicSoft's creation traces. Pixels are read back and compared with the CPU models.
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/colour/lomo_curves_models.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_harness.h"
#include "filters/common/filters_case_table.h"
#include "support/tracecapture.h"

namespace {

using vyrtest::FilterHarness;

const unsigned long kLomo3 = 0x10000186;
const unsigned long kN3vscocam = 0x10000179;
const unsigned long kLomoMagicSoft = 0x10000002;

class LomoCurvesGL : public glrig::GLTest {
protected:
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    // Output of w x h, the filter created, src handed as a 2-D texture frame.
    void Start(unsigned long id, const glrig::Image& src) {
        ASSERT_TRUE(h.Begin(src.width, src.height));
        ASSERT_EQ(h.Create(id), 0);
        tex = vyrtest::UploadImage(src);
        ASSERT_NE(tex, 0u);
        h.frames.SetTexture(tex, false, src.width, src.height);
    }
    CXLomo3Render* Lomo3() const { return h.Effect() ? dynamic_cast<CXLomo3Render*>(h.Effect()->GetRender()) : nullptr; }

    FilterHarness h;
    unsigned int tex = 0;
};

// What Lomo3 draws: the model's colour and alpha written as they are (no level, no squared alpha).
glrig::Image Lomo3Model(const glrig::Image& src, int64_t tableMode, const float effect[4], const float p2[4]) {
    std::vector<uint8_t> rows(768, 0);
    EXPECT_EQ(XLomo3_BuildTableRowsForMode(tableMode, rows.data()), 0);
    glsl::Table t[1];
    t[0].data = rows.data();
    t[0].rows = 3;
    glrig::Image img(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) {
            const uint8_t* s = src.at(x, y);
            glsl::vec4 c(glsl::from8_lowp(s[0]), glsl::from8_lowp(s[1]), glsl::from8_lowp(s[2]), glsl::from8_lowp(s[3]));
            glsl::vec2 uv((x + 0.5f) / src.width, (y + 0.5f) / src.height);
            glsl::vec4 o = vyrtest::Model_Lomo3(c, uv, t, effect, p2);
            uint8_t* d = img.at(x, y);
            d[0] = glsl::to8(o.x);
            d[1] = glsl::to8(o.y);
            d[2] = glsl::to8(o.z);
            d[3] = glsl::to8(o.w);
        }
    return img;
}

// The block for a W x H frame, computed here: centre (W / 2) / W, radii (W + H) / 5, the squares
// of W / r and H / r in double from single-precision quotients.
void Lomo3Block(long W, long H, long mode, float effect[4], float p2[4]) {
    const long r = (W + H) / 5;
    effect[0] = mode == 1 ? 0.0f : 1.0f;
    effect[1] = effect[2] = effect[3] = 0.0f;
    p2[0] = (float)(W / 2) / (float)W;
    p2[1] = (float)(H / 2) / (float)H;
    const double qx = (float)W / (float)r, qy = (float)H / (float)r;
    p2[2] = (float)(qx * qx);
    p2[3] = (float)(qy * qy);
}

// Tolerance of the Lomo3 comparisons: lookups, then the dark-corner factor in float (a product
// near a half level may round either way), max 2.
const int kLomo3Tolerance = 2;

TEST_F(LomoCurvesGL, Lomo3DrawsItsModelAtFullStrengthWhateverTheLevel) {
    glrig::Image src = vyrtest::ProbeXY();
    Start(kLomo3, src);
    CXLomo3Render* r = Lomo3();
    ASSERT_NE(r, nullptr);
    glrig::Image full = h.Draw(100);
    float effect[4], p2[4];
    Lomo3Block(256, 256, 0, effect, p2);
    _tag_XEffect_DefaultConstant k;
    ASSERT_EQ(r->GetProp(&k), 0);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(k.fEffectParam[i], effect[i]) << i;
        EXPECT_EQ(k.fAssistEffParam2[i], p2[i]) << i;
    }
    EXPECT_EQ(k.fImgSize[0], 256.0f);
    EXPECT_EQ(k.fImgSize[1], 256.0f);
    EXPECT_FLOAT_EQ(r->GetShape()[0], 102.0f / 512.0f);
    EXPECT_FLOAT_EQ(r->GetShape()[2], 0.5f);
    EXPECT_IMAGES_NEAR("Lomo3_probe_xy", full, Lomo3Model(src, 0, effect, p2), kLomo3Tolerance);
    EXPECT_IMAGES_NEAR("Lomo3_level40", h.Draw(40), full, 0) << "the level changes nothing";
    EXPECT_IMAGES_NEAR("Lomo3_level0", h.Draw(0), full, 0) << "the level changes nothing";
}

TEST_F(LomoCurvesGL, Lomo3WritesTheSourceAlphaAsItIs) {
    glrig::Image src = vyrtest::ProbeXY(128);
    Start(kLomo3, src);
    glrig::Image actual = h.Draw(100);
    float effect[4], p2[4];
    Lomo3Block(256, 256, 0, effect, p2);
    EXPECT_IMAGES_NEAR("Lomo3_alpha_half", actual, Lomo3Model(src, 0, effect, p2), kLomo3Tolerance);
    EXPECT_EQ(actual.at(128, 128)[3], 128) << "alpha not squared, colour not multiplied by it";
}

// SetProp with mode 1: u_effectParam.x follows at once (the shift and half saturation run on
// the mode-0 rows); the rows follow when the GL resources are next created.
TEST_F(LomoCurvesGL, Lomo3ModeReachesTheShaderAtOnceAndTheTableOnRecreation) {
    glrig::Image src = vyrtest::ProbeXY();
    Start(kLomo3, src);
    CXLomo3Render* r = Lomo3();
    ASSERT_NE(r, nullptr);
    _tag_XEffect_Prop_Param size = {256, 256, 0};
    ASSERT_EQ(r->SetProp(size, 1, 128, 128, 102, 102), 0);
    EXPECT_EQ(r->GetStyleMode(), 1);
    float effect[4], p2[4];
    Lomo3Block(256, 256, 1, effect, p2);
    EXPECT_IMAGES_NEAR("Lomo3_mode1_old_rows", h.Draw(100), Lomo3Model(src, 0, effect, p2), kLomo3Tolerance);
    EXPECT_EQ(r->GetStyleMode(), 1) << "every frame hands the stored mode back";
    ASSERT_EQ(r->DestroyGlResource(), 0);
    EXPECT_IMAGES_NEAR("Lomo3_mode1", h.Draw(100), Lomo3Model(src, 1, effect, p2), kLomo3Tolerance);
    ASSERT_EQ(r->SetProp(size, 2, 128, 128, 102, 102), 0);
    ASSERT_EQ(r->DestroyGlResource(), 0);
    Lomo3Block(256, 256, 2, effect, p2);
    EXPECT_IMAGES_NEAR("Lomo3_mode2", h.Draw(100), Lomo3Model(src, 2, effect, p2), kLomo3Tolerance);
}

// The 1280 x 720 frame: radii 400, (0.5, 0.5, 10.24, 3.24); the corner goes black, the middle of
// the top edge keeps 98.8 percent, the centre is untouched.
TEST_F(LomoCurvesGL, Lomo3DarkCornerOfAWideFrame) {
    glrig::Image src(1280, 720);
    src.Fill(200, 160, 120, 255);
    Start(kLomo3, src);
    CXLomo3Render* r = Lomo3();
    ASSERT_NE(r, nullptr);
    glrig::Image actual = h.Draw(100);
    _tag_XEffect_DefaultConstant k;
    ASSERT_EQ(r->GetProp(&k), 0);
    EXPECT_EQ(k.fAssistEffParam2[0], 0.5f);
    EXPECT_EQ(k.fAssistEffParam2[1], 0.5f);
    EXPECT_NEAR(k.fAssistEffParam2[2], 10.24f, 1e-5);
    EXPECT_NEAR(k.fAssistEffParam2[3], 3.24f, 1e-5);
    float effect[4], p2[4];
    Lomo3Block(1280, 720, 0, effect, p2);
    glrig::Image expected = Lomo3Model(src, 0, effect, p2);
    EXPECT_IMAGES_NEAR("Lomo3_wide", actual, expected, kLomo3Tolerance);
    const uint8_t* corner = actual.at(0, 0);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0) << "the corner goes black";
    const uint8_t* centre = actual.at(640, 360);
    const uint8_t* top = actual.at(640, 719);
    for (int c = 0; c < 3; c++) EXPECT_NEAR(top[c], centre[c] * 0.988, 1.0) << "the middle of the top edge keeps 98.8 %";
    std::vector<uint8_t> rows(768);
    XLomo3_BuildTableRowsForMode(0, rows.data());
    EXPECT_EQ(centre[0], rows[200]) << "the centre is the table value, untouched";
    EXPECT_EQ(centre[1], rows[256 + 160]);
    EXPECT_EQ(centre[2], rows[512 + 120]);
}

TEST_F(LomoCurvesGL, Lomo3BlockWithoutASizeStaysFinite) {
    glrig::Image src = vyrtest::ProbeXY();
    Start(kLomo3, src);
    CXLomo3Render* r = Lomo3();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetProp((_tag_XEffect_DefaultConstant*)nullptr), 2);
    _tag_XEffect_Prop_Param none = {0, 0, 0};
    ASSERT_EQ(r->SetProp(none), 0);
    _tag_XEffect_DefaultConstant k;
    ASSERT_EQ(r->GetProp(&k), 0);
    EXPECT_EQ(k.fAssistEffParam2[0], 0.5f);
    EXPECT_EQ(k.fAssistEffParam2[1], 0.5f);
    EXPECT_EQ(k.fAssistEffParam2[2], 0.0f) << "no size: no dark corner";
    EXPECT_EQ(k.fAssistEffParam2[3], 0.0f);
    for (int i = 0; i < 4; i++) EXPECT_TRUE(isfinite(r->GetShape()[i])) << i;
    // A tiny frame whose radii round to 0: no dark corner either, nothing infinite.
    _tag_XEffect_Prop_Param tiny = {2, 2, 0};
    ASSERT_EQ(r->SetProp(tiny), 0);
    ASSERT_EQ(r->GetProp(&k), 0);
    EXPECT_EQ(k.fAssistEffParam2[2], 0.0f);
    EXPECT_EQ(k.fAssistEffParam2[0], 0.5f);
}

TEST_F(LomoCurvesGL, N3vscocamRenderSizeOfAFlippedOutputRectangle) {
    glrig::Image src = vyrtest::ProbeXY();
    Start(kN3vscocam, src);
    __tag_XRect keep = h.out.rcOutput;
    h.out.rcOutput = __tag_XRect{keep.right, keep.bottom, keep.left, keep.top};
    h.Draw(100);
    ASSERT_NE(h.TableRender(), nullptr);
    EXPECT_EQ(h.TableRender()->GetRenderSize().lWidth, 256);
    EXPECT_EQ(h.TableRender()->GetRenderSize().lHeight, 256);
    h.out.rcOutput = keep;
}

TEST_F(LomoCurvesGL, LomoMagicSoftTracesNoTableLineOnSuccess) {
    TraceCapture traces;
    glrig::Image src = vyrtest::ProbeXY();
    Start(kLomoMagicSoft, src);
    EXPECT_TRUE(traces.Contains("CXLomoMagicSoftRender::CreateGlResource(): successful")) << traces.All();
    EXPECT_FALSE(traces.Contains("CXLomoMagicSoftRender::CreateTableTexture")) << traces.All();
}

// ---------------------------------------------------------------- Mono without its first curve

// A tone-curve builder whose call number kFailAt fails (as a curve without memory does).
int g_curveCalls = 0, g_failAt = 0;
long CountingCurve(const unsigned char* xs, const unsigned char* ys, int n, unsigned char* table) {
    if (++g_curveCalls == g_failAt) return -1;
    return XSundryUtil_MCreateCurveTable(xs, ys, n, table);
}
XRESULT MonoRowsWithoutT0(uint8_t* rows, uint8_t* work) {
    g_curveCalls = 0;
    g_failAt = 1;
    return XMono_BuildTableRowsWith(CountingCurve, rows, work);
}

// The first curve (T0) failing fails the table (4) rather than leave wrong rows; the other
// curves alike. Through the template the creation fails with it and leaves no program and no
// table texture behind, and the next frame tries again.
TEST_F(LomoCurvesGL, MonoFailsWithoutItsFirstCurve) {
    std::vector<uint8_t> rows(XMONO_TABLE_ROWS * 256, 0), work(XMONO_WORK_BYTES, 0), good(rows);
    ASSERT_EQ(XMono_BuildTableRows(good.data(), work.data()), 0);
    for (int failAt = 1; failAt <= 3; failAt++) {
        g_curveCalls = 0;
        g_failAt = failAt;
        EXPECT_EQ(XMono_BuildTableRowsWith(CountingCurve, rows.data(), work.data()), 4) << "curve " << failAt;
    }
    g_curveCalls = 0;
    g_failAt = 0;
    ASSERT_EQ(XMono_BuildTableRowsWith(CountingCurve, rows.data(), work.data()), 0);
    EXPECT_EQ(rows, good) << "the same rows with the library's curve builder";
    EXPECT_EQ(g_curveCalls, 3) << "T0, T1, T2";

    ASSERT_TRUE(h.Begin(64, 64));
    ASSERT_EQ(h.Create(0x100001a7), 0);
    _tag_XProgramTableDesc desc = *h.TableRender()->GetDesc();
    desc.sTable[0].pfnRows = MonoRowsWithoutT0;
    CXProgramTableRender r(&desc);
    _tag_XIRender_Param p = vyrtest::HarnessRenderParam(h, 64, 64);
    TraceCapture traces;
    EXPECT_EQ(r.CreateGlResource(&p), 4);
    EXPECT_EQ(r.GetProgram()->GetProgramHandler(), 0u) << "the program is released";
    EXPECT_EQ(r.GetTables()[0].GetTextureId(), 0u) << "no table texture";
    EXPECT_TRUE(traces.Contains("==>CXMonoRender::CreateProgramAndTable(): [ERROR] fail to create table texture!"))
        << traces.All();
    EXPECT_EQ(r.BeginRender(&p), 4) << "the next frame tries again and fails alike";
    r.DestroyGlResource();
}

}  // namespace
