// Fisheye, Mirror, Kaleidoscope, Cartoon, Mosaic and Sketch on the GL rig: the pixels they draw
// against CPU models written from their formulas, the level (only Kaleidoscope applies it), the
// settings-driven tables of Kaleidoscope and Mosaic (rebuilt once per change, into the same
// texture), and extreme settings.
#include <limits.h>
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/fed_filter.h"
#include "filters/common/filter_harness.h"
#include "filters/spatial/xspatialfilters.h"
#include "support/tracecapture.h"

namespace {

using vyrtest::FilterHarness;

const unsigned long kFisheye = 0x10000006, kMirror = 0x10000003, kKaleidoscope = 0x1000000e,
                    kCartoon = 0x10000015, kMosaic = 0x10000014, kSketch = 0x10000013;

// ------------------------------------------------------------------------------ pictures

// Smooth ramps (a neighbouring texel differs by a few levels), so that a coordinate on a texel
// boundary or a filtered sample costs little.
glrig::Image Ramps(int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(x * 255 / (w - 1));
            p[1] = (uint8_t)(y * 255 / (h - 1));
            p[2] = (uint8_t)((x + y) * 255 / (w + h - 2));
            p[3] = 255;
        }
    return img;
}

// Flat areas and hard edges: a grey 128 field, a grey 26 field, a bright block and a ramp band.
glrig::Image Patches(int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            uint8_t v = x < w / 2 ? 128 : 26;
            if (x >= w / 4 && x < w / 2 && y >= h / 4 && y < h / 2) v = 250;
            if (y >= 3 * h / 4) v = (uint8_t)(x * 255 / (w - 1));
            p[0] = v;
            p[1] = (uint8_t)(y >= 3 * h / 4 ? 255 - v : v);
            p[2] = v;
            p[3] = 255;
        }
    return img;
}

struct Rgba {
    float r, g, b, a;
};

Rgba Texel(const glrig::Image& img, int x, int y) {
    x = x < 0 ? 0 : (x >= img.width ? img.width - 1 : x);
    y = y < 0 ? 0 : (y >= img.height ? img.height - 1 : y);
    const uint8_t* p = img.at(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}
// Nearest sampling at a texture coordinate, edges clamped.
Rgba Nearest(const glrig::Image& img, float u, float v) {
    return Texel(img, (int)floorf(u * img.width), (int)floorf(v * img.height));
}
// Linear sampling at a point in pixels (texel centres at +0.5), edges clamped.
Rgba Bilinear(const glrig::Image& img, double px, double py) {
    const double u = px - 0.5, v = py - 0.5;
    const int x0 = (int)floor(u), y0 = (int)floor(v);
    const float fx = (float)(u - x0), fy = (float)(v - y0);
    Rgba a = Texel(img, x0, y0), b = Texel(img, x0 + 1, y0), c = Texel(img, x0, y0 + 1), d = Texel(img, x0 + 1, y0 + 1);
    auto mix2 = [&](float p, float q, float r, float s) {
        return (p * (1 - fx) + q * fx) * (1 - fy) + (r * (1 - fx) + s * fx) * fy;
    };
    return {mix2(a.r, b.r, c.r, d.r), mix2(a.g, b.g, c.g, d.g), mix2(a.b, b.b, c.b, d.b), mix2(a.a, b.a, c.a, d.a)};
}
void Put(glrig::Image& img, int x, int y, Rgba c) {
    uint8_t* p = img.at(x, y);
    const float v[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; i++) p[i] = glsl::to8(v[i]);
}
float Grey(Rgba c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// ------------------------------------------------------------------------------ CPU models

// Output pixel (x, y) of a W x H output drawn from a frame of the same size sits at texture
// coordinate ((x + 0.5) / W, (y + 0.5) / H).
typedef Rgba (*PFN_Model)(const glrig::Image& src, float u, float v);

Rgba FisheyeModel(const glrig::Image& src, float u, float v) {
    _tag_XEffect_DefaultConstant c;
    memset(&c, 0, sizeof(c));
    XFisheye_FillConstants(src.width, src.height, XFISHEYE_STRENGTH, &c);
    const float p = c.fEffectParam[0], h = c.fEffectParam[1], k = c.fEffectParam[2];
    const float a = c.fAssistEffParam2[0], b = c.fAssistEffParam2[1];
    const float dx = u * a - h, dy = v * b - 0.5f;
    const float L = powf((dx * dx + 0.25f) * k, p) + powf((dy * dy + h * h) * k, p);
    return Nearest(src, (0.5f * L * dx + h) / a, (0.5f * L * dy + 0.5f) / b);
}

Rgba MirrorModel(const glrig::Image& src, float u, float v) { return Nearest(src, u > 0.5f ? 1.0f - u : u, v); }

Rgba CartoonModel(const glrig::Image& src, float u, float v) {
    const float sx = 3.0f / src.width, sy = 3.0f / src.height;  // (r + 1) >> 1 = 3 texels
    auto at = [&](float du, float dv) { return Nearest(src, glsl::clamp(u + du, 0, 1), glsl::clamp(v + dv, 0, 1)); };
    Rgba s = Nearest(src, u, v);
    Rgba n[4] = {at(-sx, -sy), at(sx, -sy), at(-sx, sy), at(sx, sy)};
    float sr = s.r, sg = s.g, sb = s.b;
    for (const Rgba& q : n) sr += q.r, sg += q.g, sb += q.b;
    const float meanGrey = sr * 0.0598f + sg * 0.1174f + sb * 0.0228f;
    const float grey = Grey(s);
    const float g2 = glsl::clamp(2.0f * (grey - 0.4588f), 0, 1) - grey;
    const float k = 1.0f - ((grey + 11.0f / 255.0f) >= meanGrey ? 1.0f : 0.0f) * (grey >= 0.2157f ? 1.0f : 0.0f);
    return {s.r + k * g2, s.g + k * g2, s.b + k * g2, s.a};
}

Rgba SketchModel(const glrig::Image& src, float u, float v) {
    static std::vector<uint8_t> table;
    if (table.empty()) {
        table.assign(256 * 256, 0);
        XSketch_BuildTableRows(table.data(), nullptr);
    }
    const float a = 5.0f / src.width, b = 5.0f / src.height, c = 2.0f / src.width, d = 2.0f / src.height;
    auto at = [&](float du, float dv) { return Nearest(src, glsl::clamp(u + du, 0, 1), glsl::clamp(v + dv, 0, 1)); };
    Rgba s = Nearest(src, u, v);
    Rgba n[8] = {at(-a, -b), at(a, -b), at(-a, b), at(a, b), at(0, -d), at(c, 0), at(0, d), at(-c, 0)};
    float sr = s.r, sg = s.g, sb = s.b;
    for (const Rgba& q : n) sr += q.r, sg += q.g, sb += q.b;
    const float blurGrey = sr * 0.033f + sg * 0.065f + sb * 0.0127f;
    int col = (int)floorf(Grey(s) * 256.0f), row = (int)floorf(blurGrey * 256.0f);
    col = col < 0 ? 0 : (col > 255 ? 255 : col);
    row = row < 0 ? 0 : (row > 255 ? 255 : row);
    const float out = table[row * 256 + col] / 255.0f;
    return {out, out, out, s.a};
}

glrig::Image ModelOf(PFN_Model model, const glrig::Image& src) {
    glrig::Image out(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++)
            Put(out, x, y, model(src, (x + 0.5f) / src.width, (y + 0.5f) / src.height));
    return out;
}

// Mosaic: every texel shows the first texel of its b x b block.
glrig::Image MosaicModel(const glrig::Image& src, long b) {
    glrig::Image out(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) Put(out, x, y, Texel(src, (int)(x / b * b), (int)(y / b * b)));
    return out;
}

// Kaleidoscope on a square frame (the working image is the frame itself, copied exactly into
// framebuffer A): each texel samples A linearly at its table's source point, flagged texels
// with the contrast pair; the output step multiplies by alpha and the level.
glrig::Image KaleidoscopeModel(const glrig::Image& src, const XEFFECT_KALEIDOSCOPE_PARAM& p, float opacity) {
    std::vector<uint8_t> table((size_t)p.lWidth * p.lHeight * 4);
    EXPECT_EQ(XKaleidoscope_BuildTable(&p, table.data()), 0);
    _tag_XEffect_DefaultConstant c;
    memset(&c, 0, sizeof(c));
    XKaleidoscope_FillConstants(&p, &c);
    const float z = c.fEffectParam[2], w = c.fEffectParam[3];
    glrig::Image out(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) {
            long X, Y, F;
            XKaleidoscope_DecodeTexel(&table[((size_t)y * p.lWidth + x) * 4], &X, &Y, &F);
            // Read back at 51.2 / 255 of a pixel a unit (stored at a fifth).
            Rgba s = Bilinear(src, X * 51.2 / 255.0, Y * 51.2 / 255.0);
            if (F) s = {(s.r - z) * w, (s.g - z) * w, (s.b - z) * w, s.a};
            const float m = s.a * opacity;
            Put(out, x, y, {s.r * m, s.g * m, s.b * m, s.a * m});
        }
    return out;
}

// ------------------------------------------------------------------------------ fixture

class GeometryStyle : public vyrtest::FedFilterTest {
protected:
    // Output of the picture's size, the filter created, the picture handed as a texture frame.
    void Start(unsigned long id, const glrig::Image& src, bool oes = false, GLint filter = GL_NEAREST) {
        ASSERT_TRUE(h.Begin(src.width, src.height));
        ASSERT_EQ(h.Create(id), 0);
        Feed(src, oes, filter);
    }
    template <class T>
    T* Render() {
        return h.Effect() ? dynamic_cast<T*>(h.Effect()->GetRender()) : nullptr;
    }
};

using vyrtest::CountLines;

// ------------------------------------------------------------------------------ single-pass filters

struct PixelCase {
    const char* name;
    unsigned long id;
    PFN_Model model;
    bool patches;  // the flat-area picture, else the ramps
    bool oes;
    int maxDiff;
    double outlierShare;
    int outlierDiff;
    const char* why;
};

const PixelCase kPixelCases[] = {
    {"Fisheye_ramps", kFisheye, FisheyeModel, false, false, 3, 0.0, 0,
     "a warped coordinate on a texel boundary may take the neighbouring texel, 3 levels away"},
    {"Fisheye_oes", kFisheye, FisheyeModel, false, true, 3, 0.0, 0, "as above, from an external texture"},
    {"Mirror_ramps", kMirror, MirrorModel, false, false, 0, 0.0, 0, "reflected texel centres are texel centres"},
    {"Mirror_oes", kMirror, MirrorModel, false, true, 0, 0.0, 0, "as above, from an external texture"},
    {"Cartoon_patches", kCartoon, CartoonModel, true, false, 1, 0.01, 255,
     "float sums; a pixel whose neighbourhood sits exactly on a step threshold may flip"},
    {"Cartoon_ramps", kCartoon, CartoonModel, false, false, 1, 0.01, 255,
     "float sums; a pixel whose neighbourhood sits exactly on a step threshold may flip"},
    {"Sketch_patches", kSketch, SketchModel, true, false, 1, 0.02, 255,
     "a blurred grey on a row boundary of the dodge table takes the neighbouring row"},
    {"Sketch_ramps", kSketch, SketchModel, false, false, 1, 0.02, 255,
     "a blurred grey on a row boundary of the dodge table takes the neighbouring row"},
};

class SinglePass : public GeometryStyle, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(SinglePass, MatchesModelAndIgnoresLevel) {
    const PixelCase& c = GetParam();
    glrig::Image src = c.patches ? Patches(96, 64) : Ramps(96, 64);
    Start(c.id, src, c.oes);
    glrig::Image full = h.Draw(100);
    ExpectNear(c.name, full, ModelOf(c.model, src), c.maxDiff, c.outlierShare, c.outlierDiff, c.why);
    glrig::Image half = h.Draw(50);
    EXPECT_EQ(half.rgba, full.rgba) << c.name << ": the level has no effect";
    EXPECT_NO_GL_ERROR();
}

INSTANTIATE_TEST_SUITE_P(Spatial, SinglePass, ::testing::ValuesIn(kPixelCases),
                         [](const ::testing::TestParamInfo<PixelCase>& i) { return std::string(i.param.name); });

TEST_F(GeometryStyle, FisheyeMagnifiesTheMiddleAndKeepsTheCorners) {
    glrig::Image src = Ramps(96, 64);
    Start(kFisheye, src);
    glrig::Image out = h.Draw(100);
    // The centre samples itself; the corners map onto themselves.
    for (int i = 0; i < 4; i++) EXPECT_NEAR(out.at(47 + i % 2, 31 + i / 2)[0], src.at(47 + i % 2, 31 + i / 2)[0], 3);
    EXPECT_NEAR(out.at(0, 0)[0], src.at(0, 0)[0], 3);
    EXPECT_NEAR(out.at(95, 63)[1], src.at(95, 63)[1], 3);
    // Halfway to the right edge shows a point nearer the middle.
    EXPECT_LT(out.at(72, 32)[0], src.at(72, 32)[0]);
}

TEST_F(GeometryStyle, CartoonFlatAreas) {
    glrig::Image src = Patches(96, 64);
    Start(kCartoon, src);
    glrig::Image out = h.Draw(100);
    // Grey 0.5 inside its field: no change. Grey 0.1: every channel drops by 0.1, to 0.
    EXPECT_EQ(out.at(10, 10)[0], 128);
    EXPECT_EQ(out.at(80, 10)[0], 0);
    EXPECT_EQ(out.at(80, 10)[3], 255);
}

TEST_F(GeometryStyle, SketchWhiteWhereFlatOrBlackGreyWhereDarker) {
    glrig::Image src(64, 64);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            const uint8_t v = x >= 32 ? 150 : (y < 32 ? 0 : 60);
            uint8_t* p = src.at(x, y);
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    Start(kSketch, src);
    glrig::Image out = h.Draw(100);
    EXPECT_EQ(out.at(10, 10)[0], 255) << "grey 0 reads column 0, which holds 255";
    EXPECT_GE(out.at(50, 10)[0], 250) << "grey equal to its neighbourhood's: c * 255 / c";
    EXPECT_LT(out.at(30, 48)[0], 230) << "darker than its neighbourhood: grey";
}

// ------------------------------------------------------------------------------ Mosaic

struct MosaicCase {
    int asked;
    long block;
    const char* why;
};

TEST_F(GeometryStyle, MosaicBlocksFollowTheSetting) {
    const MosaicCase rows[] = {
        {0, 8, "0 selects blocks of 8"},     {5, 8, "rounded up to 8"},      {9, 16, "rounded up to 16"},
        {1000, 256, "held to 256"},          {-3, 1, "every texel its own"}, {INT_MAX, 256, "held to 256"},
        {INT_MIN, 1, "every texel its own"}, {2, 2, "a power of two stays"},
    };
    glrig::Image src = vyrtest::ProbeXY();
    Start(kMosaic, src);
    for (const MosaicCase& r : rows) {
        h.out.nEffectParam[0] = r.asked;
        glrig::Image out = h.Draw(50);  // the level has no effect
        // Exact: the block's first texel is sampled at its centre.
        EXPECT_IMAGES_NEAR("Mosaic_block_" + std::to_string(r.asked), out, MosaicModel(src, r.block), 0) << r.why;
    }
    EXPECT_NO_GL_ERROR();
}

// Each block shows its corner texel with nearest sampling, also on frames whose block step b / w
// has no exact float (720, 120, 50 wide or high). Sampled exactly at the corner, the coordinate
// lands a rounding below the texel edge on this GPU and most blocks showed their neighbour's
// texel; the half texel added to the corner keeps the sample inside the corner texel.
TEST_F(GeometryStyle, MosaicBlockCornerPicksTheCornerTexel) {
    const struct {
        int w, h;
        int asked;
        long block;
    } sizes[] = {{1280, 720, 8, 8}, {200, 120, 16, 16}, {90, 50, 8, 8}, {720, 1280, 4, 4}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        glrig::Image src = Patches(c.w, c.h);
        for (int y = 0; y < src.height; y++)
            for (int x = 0; x < src.width; x++) src.at(x, y)[1] = (uint8_t)((x * 7 + y * 13) & 255);  // texel by texel
        h.End();
        Start(kMosaic, src);
        h.out.nEffectParam[0] = c.asked;
        EXPECT_IMAGES_NEAR("Mosaic_corner_" + std::to_string(c.w) + "x" + std::to_string(c.h), h.Draw(100),
                           MosaicModel(src, c.block), 0);
    }
}

TEST_F(GeometryStyle, MosaicOddSizeAndFilteredSourceShowWholeTexels) {
    glrig::Image src = Patches(200, 120);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) src.at(x, y)[1] = (uint8_t)((x * 7 + y * 13) & 255);  // texel by texel
    Start(kMosaic, src, false, GL_LINEAR);
    h.out.nEffectParam[0] = 8;
    // Sampled at the texel's centre, a linearly filtered source shows that texel (the rig's GPU
    // works texel positions in fixed point, so a neighbour may weigh in by up to 1/16; a block
    // corner sampled on the texel edge would show half of each).
    EXPECT_IMAGES_NEAR("Mosaic_linear_200x120", h.Draw(100), MosaicModel(src, 8), 16)
        << "the block's texel, with at most 1/16 of a neighbour";
}

TEST_F(GeometryStyle, MosaicTableIsRebuiltOncePerChangeIntoTheSameTexture) {
    glrig::Image src = Ramps(64, 48);
    Start(kMosaic, src);
    TraceCapture trace;
    const std::string built = "CXMosaicRender::CreateTableTexture(): finished";
    for (int i = 0; i < 4; i++) h.Draw(100);
    EXPECT_EQ(CountLines(trace, built), 1) << "built with the first frame only";
    CXMosaicRender* r = Render<CXMosaicRender>();
    ASSERT_NE(r, nullptr);
    const unsigned int name = r->GetTables()[0].GetTextureId();
    EXPECT_NE(name, 0u);
    h.out.nEffectParam[0] = 16;
    for (int i = 0; i < 3; i++) h.Draw(100);
    EXPECT_EQ(CountLines(trace, built), 2) << "one rebuild for the new block size";
    EXPECT_EQ(r->GetTables()[0].GetTextureId(), name) << "the texture is reused";
    Feed(Ramps(32, 40));  // a frame of another size
    for (int i = 0; i < 3; i++) h.Draw(100);
    EXPECT_EQ(CountLines(trace, built), 3) << "one rebuild for the new frame size";
    EXPECT_EQ(r->GetTables()[0].GetTextureId(), name);
    EXPECT_EQ(r->GetTables()[0].GetWidth(), 32);
    EXPECT_EQ(r->GetTables()[0].GetHeight(), 40);
    EXPECT_EQ(r->IsNeedUpdateTabelTexture(), 0);
}

// ------------------------------------------------------------------------------ Kaleidoscope

void SetKaleidoscope(_tag_Ombrix_OutputFbo& out, int r, int cx, int cy, int type, int angle, int keep = 0,
                     int seventh = 0) {
    const int32_t v[10] = {r, cx, cy, type, angle, keep, seventh, 0, 0, 0};
    memcpy(out.nEffectParam, v, sizeof(v));
}

XEFFECT_KALEIDOSCOPE_PARAM ParamOf(const _tag_Ombrix_OutputFbo& out, long w, long h) {
    XEFFECT_KALEIDOSCOPE_PARAM p;
    XKaleidoscope_MakeParam(out.nEffectParam, w, h, &p);
    return p;
}

const char* const kLinearWhy = "linear sampling of framebuffer A with the GPU's 8-bit weights";

struct KaleidoCase {
    const char* name;
    int r, cx, cy, type, angle;
    long level;
};

TEST_F(GeometryStyle, KaleidoscopeMatchesModel) {
    const KaleidoCase rows[] = {
        {"type0", 16, 32, 32, 0, 15, 100},        {"type1", 14, 30, 36, 1, 40, 100},
        {"type2", 18, 34, 30, 2, -70, 100},       {"type2_level50", 18, 34, 30, 2, 10, 50},
        {"radius0_identity", 0, 5, 5, 0, 15, 100}, {"defaults", 0, 0, 0, 2, 0, 100},
    };
    glrig::Image src = Ramps(64, 64);
    Start(kKaleidoscope, src);
    for (const KaleidoCase& k : rows) {
        SetKaleidoscope(h.out, k.r, k.cx, k.cy, k.type, k.angle);
        glrig::Image out = h.Draw(k.level);
        ExpectNear(std::string("Kaleidoscope_") + k.name, out, KaleidoscopeModel(src, ParamOf(h.out, 64, 64), k.level / 100.0f),
                   2, 0.0, 0, kLinearWhy);
    }
    EXPECT_NO_GL_ERROR();
}

// The table's units read back at 51.2 / 255 of a pixel, a little more than the fifth they were
// stored in: far from the origin the source point lies a pixel or two further out. A picture
// whose colour climbs 4 levels a pixel (a triangle wave, no jumps) shows it.
TEST_F(GeometryStyle, KaleidoscopeDecodeScale) {
    glrig::Image src(256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            uint8_t* p = src.at(x, y);
            p[0] = (uint8_t)std::min(255, abs((x * 4) % 512 - 256));
            p[1] = (uint8_t)std::min(255, abs((y * 4) % 512 - 256));
            p[2] = 128;
            p[3] = 255;
        }
    Start(kKaleidoscope, src);
    SetKaleidoscope(h.out, 100, 180, 170, 0, 15);
    ExpectNear("Kaleidoscope_decode_scale", h.Draw(100), KaleidoscopeModel(src, ParamOf(h.out, 256, 256), 1.0f), 2,
               0.0, 0, kLinearWhy);
}

TEST_F(GeometryStyle, KaleidoscopeTableIsRebuiltOnlyWhenItsGeometryChanges) {
    glrig::Image src = Ramps(64, 64);
    Start(kKaleidoscope, src);
    SetKaleidoscope(h.out, 16, 32, 32, 0, 15);
    TraceCapture trace;
    const std::string built = "CXKaleidoscopeRender::CreateTableTexture(): finished";
    for (int i = 0; i < 4; i++) h.Draw(100);
    EXPECT_EQ(CountLines(trace, built), 1) << "built with the first frame only";
    CXKaleidoscopeRender* r = Render<CXKaleidoscopeRender>();
    ASSERT_NE(r, nullptr);
    const unsigned int name = r->GetTables()[0].GetTextureId();
    EXPECT_NE(name, 0u);
    CXGLFbo *a = nullptr, *b = nullptr;
    _tag_XEffect_DefaultConstant k;
    ASSERT_EQ(r->GetRenderProp(&k, &a, &b), 0);
    const unsigned int fboA = a->GetFboId(), fboB = b->GetFboId();

    SetKaleidoscope(h.out, 16, 32, 32, 0, 15, 1, 99);  // keep-size flag and seventh value only
    for (int i = 0; i < 3; i++) h.Draw(100);
    EXPECT_EQ(CountLines(trace, built), 1) << "neither the keep-size flag nor the seventh value rebuilds";
    SetKaleidoscope(h.out, 16, 32, 32, 1, 15);  // the type
    for (int i = 0; i < 3; i++) h.Draw(100);
    EXPECT_EQ(CountLines(trace, built), 2) << "a new type rebuilds once";
    SetKaleidoscope(h.out, 16, 32, 32, 1, 135);  // the same triangle, another record
    h.Draw(100);
    EXPECT_EQ(CountLines(trace, built), 3) << "the record changed";
    EXPECT_EQ(r->GetTables()[0].GetTextureId(), name) << "the texture is reused";
    EXPECT_EQ(a->GetFboId(), fboA) << "framebuffers of an unchanged size are kept";
    EXPECT_EQ(b->GetFboId(), fboB);
    EXPECT_EQ(r->IsNeedUpdateTabelTexture(), 0);
}

TEST_F(GeometryStyle, KaleidoscopeExtremeSettingsAreSound) {
    glrig::Image src = Ramps(64, 64);
    Start(kKaleidoscope, src);
    const int rows[][5] = {
        {INT_MAX, 0, 0, 1, 15}, {INT_MAX, INT_MIN, INT_MAX, 2, INT_MIN}, {-7, 3, 3, 2, INT_MAX},
        {1, 0, 0, 1, 0},        {5000, -5000, 5000, 7, -1},              {100000, 32, 32, 2, 90},
    };
    for (const auto& v : rows) {
        SetKaleidoscope(h.out, v[0], v[1], v[2], v[3], v[4]);
        glrig::Image out = h.Draw(100);
        ExpectNear("Kaleidoscope_extreme_" + std::to_string(v[0]), out, KaleidoscopeModel(src, ParamOf(h.out, 64, 64), 1.0f),
                   2, 0.0, 0, kLinearWhy);
    }
    EXPECT_NO_GL_ERROR();
}

TEST_F(GeometryStyle, KaleidoscopeKeepSizeBeforeAnyStorageStillDraws) {
    glrig::Image src = Ramps(64, 64);
    ASSERT_TRUE(h.Begin(64, 64));
    SetKaleidoscope(h.out, 16, 32, 32, 0, 15, 1);
    ASSERT_EQ(h.Create(kKaleidoscope), 0);
    Feed(src);
    glrig::Image out = h.Draw(100);
    ExpectNear("Kaleidoscope_keepsize", out, KaleidoscopeModel(src, ParamOf(h.out, 64, 64), 1.0f), 2, 0.0, 0,
               kLinearWhy);
    // With the flag set, a frame of another size leaves the framebuffers as they are.
    CXKaleidoscopeRender* r = Render<CXKaleidoscopeRender>();
    ASSERT_NE(r, nullptr);
    Feed(Ramps(48, 32));
    h.Draw(100);
    CXGLFbo *a = nullptr, *b = nullptr;
    _tag_XEffect_DefaultConstant k;
    ASSERT_EQ(r->GetRenderProp(&k, &a, &b), 0);
    EXPECT_EQ(a->GetWidth(), 64);
    EXPECT_EQ(b->GetHeight(), 64);
    SetKaleidoscope(h.out, 16, 32, 32, 0, 15, 0);
    h.Draw(100);
    EXPECT_EQ(a->GetWidth(), 32) << "working width = frame height";
    EXPECT_EQ(a->GetHeight(), 48);
    EXPECT_NO_GL_ERROR();
}

TEST_F(GeometryStyle, KaleidoscopeAndMosaicAfterALostContext) {
    for (unsigned long id : {kKaleidoscope, kMosaic}) {
        glrig::Image src = Ramps(64, 64);
        Start(id, src);
        auto settings = [&] {
            SetKaleidoscope(h.out, 16, 32, 32, 2, 15);
            if (id == kMosaic) h.out.nEffectParam[0] = 4;
        };
        settings();
        glrig::Image before = h.Draw(100);
        ASSERT_TRUE(h.LoseContext());
        settings();  // the rig's new output description starts blank
        tex = 0;     // gone with the old context
        Feed(src);
        glrig::Image after = h.Draw(100);
        EXPECT_IMAGES_NEAR(id == kMosaic ? "Mosaic_lost" : "Kaleidoscope_lost", after, before, 0)
            << "the same picture with the GL objects made again";
        EXPECT_NO_GL_ERROR();
        h.End();
        glrig::FreeTexture(tex);
    }
}

// ------------------------------------------------------------------------------ a failed table rebuild

// A table rebuild that fails (here it runs while no GL context is current, as when the context
// goes away under the renderer) leaves the table-update flag raised, so the next frame builds the
// table again although no setting changed: the table texture never stays without a name.
template <class R>
void ExpectFailedRebuildTriedAgain(FilterHarness& h, const char* name) {
    R* r = h.Effect() ? dynamic_cast<R*>(h.Effect()->GetRender()) : nullptr;
    ASSERT_NE(r, nullptr) << name;
    const glrig::Image before = h.Draw(100);
    CXGLTexture* table = &r->GetTables()[0];
    ASSERT_NE(table->GetTextureId(), 0u) << name;
    ASSERT_EQ(r->IsNeedUpdateTabelTexture(), 0) << name;

    // The settings changed (the flag goes up) and the texture is gone, as a failed upload leaves it.
    r->SetNeedUpdateTabelTexture(1);
    table->Deinit(1);
    auto param = r->GetParam();
    ASSERT_TRUE(glrig::ReleaseCurrent());
    const XRESULT res = r->UpdateTableTexture(table, &param);
    ASSERT_TRUE(glrig::MakeCurrent());
    EXPECT_NE(res, XERR_NONE) << name << ": the rebuild failed";
    EXPECT_EQ(r->IsNeedUpdateTabelTexture(), 1) << name << ": kept until a rebuild succeeds";

    const glrig::Image after = h.Draw(100);
    EXPECT_NE(table->GetTextureId(), 0u) << name << ": built again at the next frame";
    EXPECT_EQ(r->IsNeedUpdateTabelTexture(), 0) << name;
    EXPECT_IMAGES_NEAR(std::string(name) + "_rebuilt", after, before, 0) << "the same settings, the same picture";
    EXPECT_NO_GL_ERROR();
}

TEST_F(GeometryStyle, FailedTableRebuildIsTriedAgainAtTheNextFrame) {
    const glrig::Image src = Ramps(64, 48);
    Start(kKaleidoscope, src);
    ExpectFailedRebuildTriedAgain<CXKaleidoscopeRender>(h, "Kaleidoscope");
    h.End();
    Start(kMosaic, src);
    ExpectFailedRebuildTriedAgain<CXMosaicRender>(h, "Mosaic");
    h.End();
    Start(0x1000000f, src);
    ExpectFailedRebuildTriedAgain<CXMiniatureRender>(h, "Miniature");
}

}  // namespace
