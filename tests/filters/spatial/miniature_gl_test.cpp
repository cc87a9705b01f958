// Miniature on the GL rig: the pixels it draws against a CPU model of its three passes (the
// input copied into A, A blurred across into B, B blurred down and blended with A by the band or
// spot mask, then the curve and the recombination), the level (no effect), the curve table
// rebuilt once per settings change into the same texture, the framebuffers kept across frames,
// a lost context, and extreme settings.
#include <limits.h>
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/fed_filter.h"
#include "filters/common/filter_harness.h"
#include "filters/common/glsl_model.h"
#include "filters/spatial/xspatialfilters.h"
#include "support/tracecapture.h"

namespace {

using vyrtest::FilterHarness;

const unsigned long kMiniature = 0x1000000f;
const char* const kBuilt = "CXMiniatureRender::CreateTableTexture(): finished";

// ------------------------------------------------------------------------------ pictures

// Stripes of three colours four texels wide on a slow ramp: the blur changes them a lot, and
// every texel differs from its neighbours.
glrig::Image Stripes(int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            const int band = ((x + 2 * y) / 4) % 3;
            p[0] = (uint8_t)(band == 0 ? 220 : 40 + x * 100 / w);
            p[1] = (uint8_t)(band == 1 ? 200 : 30 + y * 120 / h);
            p[2] = (uint8_t)(band == 2 ? 230 : 60);
            p[3] = (uint8_t)(200 + (x % 7) * 5);
        }
    return img;
}

// ------------------------------------------------------------------------------ CPU model

struct Px {
    float r, g, b, a;
};

struct Plane {
    int w = 0, h = 0;
    std::vector<Px> px;
    Plane(int w_, int h_) : w(w_), h(h_), px((size_t)w_ * h_) {}
    // Texel (x, y), edges clamped (the passes sample at texel centres or clamp to the edge).
    const Px& at(int x, int y) const {
        x = x < 0 ? 0 : (x >= w ? w - 1 : x);
        y = y < 0 ? 0 : (y >= h ? h - 1 : y);
        return px[(size_t)y * w + x];
    }
};

// The texels as a sampler declared without precision (lowp) hands them to the fragment text:
// the rig's GPU gives them at half precision, the mantissa truncated.
Plane FromImage(const glrig::Image& img) {
    Plane p(img.width, img.height);
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            const uint8_t* s = img.at(x, y);
            p.px[(size_t)y * img.width + x] = {glsl::from8_lowp(s[0]), glsl::from8_lowp(s[1]), glsl::from8_lowp(s[2]),
                                               glsl::from8_lowp(s[3])};
        }
    return p;
}

// A value stored in an 8-bit framebuffer and read back through a lowp sampler.
float Q8(float v) { return glsl::from8_lowp(glsl::to8(v)); }

// One blur pass at texel (x, y) along (dx, dy), taps three texels apart: the box (the centre and
// ten neighbours times w0) or the tapering weights; alpha of the centre.
Px Blur(const Plane& src, int x, int y, int dx, int dy, const float* f) {
    const Px& c = src.at(x, y);
    float r, g, b;
    if (f[16] == 0.0f) {
        r = c.r, g = c.g, b = c.b;
        for (int k = 1; k <= 5; k++) {
            const Px& m = src.at(x - 3 * k * dx, y - 3 * k * dy);
            const Px& p = src.at(x + 3 * k * dx, y + 3 * k * dy);
            r += m.r + p.r, g += m.g + p.g, b += m.b + p.b;
        }
        r *= f[8], g *= f[8], b *= f[8];
    } else {
        r = c.r * f[8], g = c.g * f[8], b = c.b * f[8];
        for (int k = 1; k <= 5; k++) {
            const Px& m = src.at(x - 3 * k * dx, y - 3 * k * dy);
            const Px& p = src.at(x + 3 * k * dx, y + 3 * k * dy);
            r += (m.r + p.r) * f[8 + k], g += (m.g + p.g) * f[8 + k], b += (m.b + p.b) * f[8 + k];
        }
    }
    return {r, g, b, c.a};
}

// What Miniature draws from a source of the output's size (no turn): the mask, the blur and the
// curve, from the record's formulas.
glrig::Image MiniatureModel(const glrig::Image& srcImg, const XEFFECT_MINIATURE_PARAM& p) {
    _tag_XEffect_DefaultConstant block;
    EXPECT_EQ(XMiniature_FillConstants(&p, XMINIATURE_BLUR_RADIUS, &block), 0);
    const float* f = reinterpret_cast<const float*>(&block);
    long V[256];
    EXPECT_EQ(XMiniature_CurveValues(&p, V), 0);
    const Plane A = FromImage(srcImg);
    const int w = A.w, h = A.h;
    Plane Bp(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            Px v = Blur(A, x, y, 1, 0, f);
            Bp.px[(size_t)y * w + x] = {Q8(v.r), Q8(v.g), Q8(v.b), Q8(v.a)};
        }
    // The shader reads the curve as (R * 256 + G) / 255 - 0.5, entry floor(256 c).
    auto curve = [&](float c) {
        int e = (int)floorf(c * 256.0f);
        e = e < 0 ? 0 : (e > 255 ? 255 : e);
        const float R = (float)(V[e] >> 8) / 255.0f, G = (float)(V[e] & 255) / 255.0f;
        return R * 256.0f + G - 0.5f;
    };
    glrig::Image out(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const Px blurred = Blur(Bp, x, y, 0, 1, f);
            const float tx = (x + 0.5f) / w, ty = (y + 0.5f) / h;
            const float px = f[20] * tx, py = f[21] * ty;
            float dist;
            if (f[2] == 0.0f)
                dist = fabsf(px * f[6] + py * f[7] + f[3]);
            else
                dist = hypotf(f[6] - px, f[7] - py);
            const float k = glsl::clamp((dist - f[4]) * f[5], 0.0f, 1.0f);
            const Px& s = A.at(x, y);
            float c[3] = {s.r + k * (blurred.r - s.r), s.g + k * (blurred.g - s.g), s.b + k * (blurred.b - s.b)};
            const float Y = glsl::clamp(0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2], 0.0f, 1.0f);
            for (float& v : c) v = curve(v);
            const float U = glsl::clamp(-0.169f * c[0] - 0.33f * c[1] + 0.5f * c[2] + 0.5f, 0.0f, 1.0f);
            const float Vv = glsl::clamp(0.5f * c[0] - 0.42f * c[1] - 0.081f * c[2] + 0.5f, 0.0f, 1.0f);
            uint8_t* o = out.at(x, y);
            o[0] = glsl::to8(Y + 1.4f * Vv - 0.7f);
            o[1] = glsl::to8(Y - 0.34f * U - 0.71f * Vv + 0.525f);
            o[2] = glsl::to8(Y + 1.77f * U - 0.885f);
            o[3] = glsl::to8(blurred.a);
        }
    return out;
}

// How sharp a pixel is in the model: 0 sharp, 1 fully blurred.
float MaskAt(const XEFFECT_MINIATURE_PARAM& p, int x, int y) {
    _tag_XEffect_DefaultConstant block;
    XMiniature_FillConstants(&p, XMINIATURE_BLUR_RADIUS, &block);
    const float* f = reinterpret_cast<const float*>(&block);
    const float px = f[20] * (x + 0.5f) / p.lWidth, py = f[21] * (y + 0.5f) / p.lHeight;
    const float dist = f[2] == 0.0f ? fabsf(px * f[6] + py * f[7] + f[3]) : hypotf(f[6] - px, f[7] - py);
    return glsl::clamp((dist - f[4]) * f[5], 0.0f, 1.0f);
}

// ------------------------------------------------------------------------------ fixture

class Miniature : public vyrtest::FedFilterTest {
protected:
    void Start(const glrig::Image& src, bool oes = false) {
        ASSERT_TRUE(h.Begin(src.width, src.height));
        ASSERT_EQ(h.Create(kMiniature), 0);
        Feed(src, oes);
    }
    void Set(std::initializer_list<int32_t> ten) {
        memset(h.out.nEffectParam, 0, sizeof(h.out.nEffectParam));
        int i = 0;
        for (int32_t v : ten) h.out.nEffectParam[i++] = v;
    }
    XEFFECT_MINIATURE_PARAM Record() const {
        XEFFECT_MINIATURE_PARAM p;
        XMiniature_MakeParam(h.out.nEffectParam, h.out.lWidth, h.out.lHeight, &p);
        return p;
    }
    CXMiniatureRender* Render() const {
        return h.Effect() ? dynamic_cast<CXMiniatureRender*>(h.Effect()->GetRender()) : nullptr;
    }
};

using vyrtest::CountLines;

// ------------------------------------------------------------------------------ pixels

// The blurred framebuffer B holds 8-bit values: a blurred value near a half level rounds either
// way on the GPU and the CPU, one level that the second blur spreads at 1/11 or less; a channel
// near an entry boundary of the curve table takes the neighbouring entry (a few levels of chroma).
// The texts compute at mediump, which this GPU runs at half precision: the blur sums, the mask
// and the curve's two-byte value come back a level or two off in many pixels, and a channel
// near an entry boundary takes the neighbouring entry (up to 12 levels where the curve is steep).
#define MN_TOL 2, 0.25, 12, \
    "mediump (half precision here) and 8-bit framebuffer B: curve entries at a boundary one entry away"

struct PixelCase {
    const char* name;
    int w, h;
    std::vector<int32_t> ten;
    bool oes;
    long level;
    int maxDiff;
    double outlierShare;
    int outlierDiff;
    const char* why;
};

const PixelCase kPixelCases[] = {
    {"defaults", 96, 96, {}, false, 100, MN_TOL},
    {"band0_box", 96, 64, {30, 20, 0, 0, 8, 6, 0, 20, 50, 20}, false, 100, MN_TOL},
    {"band90_horizontal", 64, 96, {10, 50, 90, 0, 10, 10, 0, 20, 50, 20}, false, 100, MN_TOL},
    {"band450_as_90", 64, 96, {10, 50, 450, 0, 10, 10, 0, 20, 50, 20}, false, 100, MN_TOL},
    {"band30_tapering", 96, 64, {48, 32, 30, 1, 6, 12, 0, 20, 30, 10}, false, 100, MN_TOL},
    {"band_negative_angle", 96, 64, {48, 32, -60, 1, 6, 12, 0, 20, 30, 10}, false, 100, MN_TOL},
    {"spot_tapering", 96, 64, {60, 24, 0, 1, 10, 15, 1, 20, 50, 50}, false, 100, MN_TOL},
    {"spot_box_oes", 96, 96, {48, 40, 0, 0, 12, 8, 1, 20, 40, 30}, true, 100, MN_TOL},
    {"transition0_one_pixel", 96, 64, {48, 32, 0, 0, 10, 0, 0, 20, 50, 20}, false, 100, MN_TOL},
    {"no_curve", 96, 64, {48, 32, 20, 0, 10, 10, 0, 20, 0, 0}, false, 100, MN_TOL},
    {"strength80_as_50", 96, 64, {48, 32, 20, 0, 10, 10, 0, 20, 80, 80}, false, 100, MN_TOL},
    {"level30_ignored", 96, 64, {30, 20, 0, 0, 8, 6, 0, 20, 50, 20}, false, 30, MN_TOL},
};

class MiniaturePixels : public Miniature, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(MiniaturePixels, MatchesModel) {
    const PixelCase& c = GetParam();
    const glrig::Image src = Stripes(c.w, c.h);
    Start(src, c.oes);
    memset(h.out.nEffectParam, 0, sizeof(h.out.nEffectParam));
    for (size_t i = 0; i < c.ten.size(); i++) h.out.nEffectParam[i] = c.ten[i];
    const glrig::Image out = h.Draw(c.level);
    ExpectNear(std::string("Miniature_") + c.name, out, MiniatureModel(src, Record()), c.maxDiff, c.outlierShare,
               c.outlierDiff, c.why);
    EXPECT_NO_GL_ERROR();
}

INSTANTIATE_TEST_SUITE_P(Cases, MiniaturePixels, ::testing::ValuesIn(kPixelCases),
                         [](const ::testing::TestParamInfo<PixelCase>& i) { return std::string(i.param.name); });

TEST_F(Miniature, SharpInsideTheBandBlurredBeyondIt) {
    const glrig::Image src = Stripes(96, 64);
    Start(src);
    // A vertical band at x = 48, sharp 10 pixels either side, blurred from 20 pixels on; no curve
    // and no contrast (the curve then keeps each level within one).
    Set({48, 32, 0, 0, 10, 10, 0, 20, 0, 0});
    const glrig::Image out = h.Draw(100);
    const XEFFECT_MINIATURE_PARAM p = Record();
    long sharpDiff = 0, blurDiff = 0, nSharp = 0, nBlur = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 96; x++) {
            const float m = MaskAt(p, x, y);
            const int d = abs((int)out.at(x, y)[0] - (int)src.at(x, y)[0]);
            if (m == 0.0f) sharpDiff = d > sharpDiff ? d : sharpDiff, nSharp++;
            if (m == 1.0f) blurDiff += d, nBlur++;
        }
    EXPECT_EQ(nSharp, 20 * 64) << "x = 38..57: |x + 0.5 - 48| < 10";
    EXPECT_LE(sharpDiff, 3) << "inside the band the picture keeps its texels";
    ASSERT_GT(nBlur, 0);
    EXPECT_GT((double)blurDiff / nBlur, 20.0) << "beyond the transition the stripes are smeared";
}

// ------------------------------------------------------------------------------ table and objects

TEST_F(Miniature, SettingsChangeRebuildsTheTableOnceIntoTheSameTexture) {
    const glrig::Image src = Stripes(64, 48);
    Start(src);
    Set({32, 24, 0, 0, 8, 6, 0, 20, 50, 20});
    TraceCapture trace;
    for (int i = 0; i < 4; i++) h.Draw(100);
    EXPECT_EQ(CountLines(trace, kBuilt), 1) << "built with the first frame only";
    CXMiniatureRender* r = Render();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->IsNeedUpdateTabelTexture(), 0);
    const unsigned int table = r->GetTables()[0].GetTextureId();
    ASSERT_NE(table, 0u);
    EXPECT_EQ(r->GetTables()[1].GetTextureId(), 0u) << "the second table texture stays empty";
    CXGLFbo *a = nullptr, *b = nullptr;
    _tag_XEffect_DefaultConstant block;
    ASSERT_EQ(r->GetProp(&block, &a, &b), 0);
    const unsigned int fboA = a->GetFboId(), fboB = b->GetFboId(), texA = a->GetTextureId();
    EXPECT_NE(fboA, 0u);
    EXPECT_NE(fboB, 0u);
    EXPECT_EQ(a->GetWidth(), 64);
    EXPECT_EQ(a->GetHeight(), 48);

    struct Change {
        int field;
        int32_t value;
        const char* why;
    } changes[] = {
        {9, 10, "contrast: another curve"},
        {8, 20, "strength: another curve"},
        {7, 99, "the eighth value takes part in the comparison (same curve)"},
        {2, 45, "the angle too"},
    };
    long expected = 1;
    for (const Change& c : changes) {
        h.out.nEffectParam[c.field] = c.value;
        const glrig::Image first = h.Draw(100);
        for (int i = 0; i < 2; i++) h.Draw(100);
        expected++;
        EXPECT_EQ(CountLines(trace, kBuilt), expected) << c.why;
        EXPECT_EQ(r->GetTables()[0].GetTextureId(), table) << "the texture is reused: " << c.why;
        ExpectNear(std::string("Miniature_change_") + std::to_string(c.field), first, MiniatureModel(src, Record()),
                   MN_TOL);
    }
    EXPECT_EQ(a->GetFboId(), fboA) << "no framebuffer made per frame";
    EXPECT_EQ(b->GetFboId(), fboB);
    EXPECT_EQ(a->GetTextureId(), texA);
    EXPECT_NO_GL_ERROR();
}

TEST_F(Miniature, LostContextAndRecreationBuildTheTableAgain) {
    const glrig::Image src = Stripes(64, 48);
    Start(src);
    Set({20, 24, 10, 1, 8, 6, 0, 20, 50, 20});
    const glrig::Image before = h.Draw(100);
    TraceCapture trace;
    ASSERT_TRUE(h.LoseContext());
    Set({20, 24, 10, 1, 8, 6, 0, 20, 50, 20});  // the new output description starts empty
    Feed(src);
    const glrig::Image after = h.Draw(100);
    EXPECT_EQ(CountLines(trace, kBuilt), 1) << "the curve is built again in the new context";
    EXPECT_EQ(after.rgba, before.rgba);
    // Destroyed and re-created through the effect: the same again.
    h.Destroy(1);
    ASSERT_EQ(h.Create(kMiniature), 0);
    EXPECT_EQ(h.Draw(100).rgba, before.rgba);
    EXPECT_EQ(CountLines(trace, kBuilt), 2);
    EXPECT_NO_GL_ERROR();
}

TEST_F(Miniature, OutputSizeChangeResizesTheFramebuffers) {
    const glrig::Image src = Stripes(64, 48);
    Start(src);
    Set({32, 24, 0, 0, 8, 6, 0, 20, 50, 20});
    h.Draw(100);
    CXMiniatureRender* r = Render();
    ASSERT_NE(r, nullptr);
    CXGLFbo *a = nullptr, *b = nullptr;
    _tag_XEffect_DefaultConstant block;
    ASSERT_EQ(r->GetProp(&block, &a, &b), 0);
    // The working image follows lWidth x lHeight of the description (here half the target).
    h.out.lWidth = 32;
    h.out.lHeight = 24;
    h.Draw(100);
    EXPECT_EQ(a->GetWidth(), 32);
    EXPECT_EQ(b->GetHeight(), 24);
    EXPECT_EQ(r->GetParam().lWidth, 32);
    EXPECT_FLOAT_EQ(block.fEffectParam[0], 3.0f / 64);
    ASSERT_EQ(r->GetProp(&block, nullptr, nullptr), 0);
    EXPECT_FLOAT_EQ(block.fEffectParam[0], 3.0f / 32);
    EXPECT_NO_GL_ERROR();
}

// ------------------------------------------------------------------------------ extremes

TEST_F(Miniature, ExtremeSettingsDrawWithoutFault) {
    const glrig::Image src = Stripes(48, 32);
    Start(src);
    const int32_t big = INT_MAX, small = INT_MIN;
    // Settings far beyond the picture put values past the largest half float (65504) into the
    // mediump texts: those draw without fault, but only the others are held to the model.
    struct Row {
        std::vector<int32_t> ten;
        bool model;
    };
    const Row rows[] = {
        {{big, big, big, big, big, big, big, big, big, big}, false},
        {{small, small, small, small, small, small, small, small, small, small}, false},
        {{small, big, small, big, 0, small, 0, big, small, big}, false},
        {{1, 1, 1, 0, -5, -1, 0, 0, -1, -1}, true},
        {{0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, true},
        {{24, 16, 0, 0, 0, 0, 1, 0, 0, 0}, true},
    };
    for (const Row& row : rows) {
        const std::vector<int32_t>& ten = row.ten;
        for (size_t i = 0; i < ten.size(); i++) h.out.nEffectParam[i] = ten[i];
        const glrig::Image out = h.Draw(100);
        EXPECT_NO_GL_ERROR();
        CXMiniatureRender* r = Render();
        ASSERT_NE(r, nullptr);
        _tag_XEffect_DefaultConstant block;
        ASSERT_EQ(r->GetProp(&block, nullptr, nullptr), 0);
        const float* f = reinterpret_cast<const float*>(&block);
        for (int i = 0; i < 22; i++) EXPECT_TRUE(isfinite(f[i])) << "float " << i;
        // Settings of this kind still draw the model's picture.
        if (row.model) ExpectNear("Miniature_extreme", out, MiniatureModel(src, Record()), MN_TOL);
    }
}

TEST_F(Miniature, NoWorkingImageDrawsNothing) {
    const glrig::Image src = Stripes(48, 32);
    Start(src);
    Set({24, 16, 0, 0, 8, 6, 0, 20, 50, 20});
    const glrig::Image drawn = h.Draw(100);
    const long w = h.out.lWidth, ht = h.out.lHeight;
    const long sizes[][2] = {{0, 0}, {0, 32}, {48, -1}, {1L << 40, 32}, {48, 100000}};
    for (const auto& s : sizes) {
        h.out.lWidth = s[0];
        h.out.lHeight = s[1];
        for (int i = 0; i < 3; i++) {
            const glrig::Image out = h.Draw(100);
            // The target keeps the sentinel the harness cleared it to.
            EXPECT_EQ(out.at(10, 10)[0], 51) << s[0] << " x " << s[1];
            EXPECT_EQ(out.at(10, 10)[3], 204) << s[0] << " x " << s[1];
        }
        EXPECT_NO_GL_ERROR();
    }
    h.out.lWidth = w;
    h.out.lHeight = ht;
    EXPECT_EQ(h.Draw(100).rgba, drawn.rgba) << "back to a valid size: drawn as before";
    EXPECT_NO_GL_ERROR();
}

TEST_F(Miniature, BeforeTheFirstFrameNothingIsDrawnAndNothingFails) {
    ASSERT_TRUE(h.Begin(32, 32));
    ASSERT_EQ(h.Create(kMiniature), 0);
    const glrig::Image out = h.Draw(100);
    EXPECT_EQ(out.at(5, 5)[2], 153) << "the sentinel";
    CXMiniatureRender* r = Render();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->IsNeedUpdateTabelTexture(), 1) << "the table waits for the first frame";
    EXPECT_EQ(r->GetBlurRadius(), 5);
    EXPECT_EQ(r->UpdateTableTexture(nullptr, nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(r->RenderFilter(nullptr, nullptr, nullptr, nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(r->GetProp(nullptr, nullptr, nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(r->CreateProgramAndTable(nullptr, nullptr, nullptr, nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(r->DestroyProgramAndTable(nullptr, nullptr, nullptr, 1), XERR_INVALID_PARAM);
    EXPECT_NO_GL_ERROR();
}

}  // namespace
