// Blur parameters of the Gaussian blurs: level, divisor, blur framebuffer size and tap weights
// against worked examples, the placement of the weights in each filter's constant block, and
// GaussianBlur3's step. No GL.
#include <limits.h>
#include <math.h>

#include <gtest/gtest.h>

#include "filters/spatial/xspatialfilters.h"

namespace {

struct BlurExample {
    long radius, w, h;
    long n, K, bw, bh;
    const char* why;
};

// Worked examples: the fixed radius on a phone frame, the default radius, small radii.
const BlurExample kExamples[] = {
    {200, 1920, 1080, 5, 72, 48, 27, "GaussianBlur's radius on a 1080p frame"},
    {20, 1280, 720, 5, 72, 320, 180, "GaussianBlur2's default radius on 720p"},
    {5, 1920, 1080, 2, 18, 768, 432, "radius 5: v = 23.1, n = 2"},
    {1, 1920, 1080, 1, 8, 1920, 1080, "radius 1: v below 1, n = 1 and a full-size framebuffer"},
    {2, 1920, 1080, 1, 8, 960, 540, "radius 2: v = 3.7, n = 1"},
    {20, 1920, 1080, 5, 72, 480, 270, "radius 20 on 1080p"},
    {3, 640, 480, 3, 32, 640, 480, "radius 3 on VGA: v = 56.25, n = 3"},
};

TEST(BlurParams, WorkedExamples) {
    for (const BlurExample& e : kExamples) {
        _tag_XGaussianBlurParam p;
        ASSERT_EQ(XGaussianBlur_CalcParam(e.radius, e.w, e.h, &p), 0) << e.why;
        const long n = e.n, K = e.K;
        EXPECT_EQ(p.lLevel, n) << e.why;
        EXPECT_EQ(p.lDivisor, K) << e.why;
        EXPECT_EQ(p.lBlurWidth, e.bw) << e.why;
        EXPECT_EQ(p.lBlurHeight, e.bh) << e.why;
        for (long k = 0; k < 6; k++) {
            float want = k <= n ? (float)(n + 1 - k) / (float)K : 0.0f;
            EXPECT_EQ(p.fWeight[k], want) << e.why << " w" << k;
        }
        // The texts add the centre twice with w0 and 2n pairs of neighbours.
        double sum = 2.0 * p.fWeight[0];
        for (long k = 1; k < 6; k++) sum += 4.0 * p.fWeight[k];
        EXPECT_NEAR(sum, 1.0, 1e-6) << e.why;
    }
}

TEST(BlurParams, WeightsOfTheExamples) {
    _tag_XGaussianBlurParam p;
    ASSERT_EQ(XGaussianBlur_CalcParam(200, 1920, 1080, &p), 0);
    const float w72[6] = {6.0f / 72, 5.0f / 72, 4.0f / 72, 3.0f / 72, 2.0f / 72, 1.0f / 72};
    for (int k = 0; k < 6; k++) EXPECT_FLOAT_EQ(p.fWeight[k], w72[k]) << k;
    ASSERT_EQ(XGaussianBlur_CalcParam(1, 1920, 1080, &p), 0);
    EXPECT_FLOAT_EQ(p.fWeight[0], 2.0f / 8);
    EXPECT_FLOAT_EQ(p.fWeight[1], 1.0f / 8);
    for (int k = 2; k < 6; k++) EXPECT_EQ(p.fWeight[k], 0.0f);
}

// Lowering the radius from 20 to 5 on the same frame: n 5 -> 2, the outer weights become 0 and
// the sum stays 1.
TEST(BlurParams, LowerRadiusDropsOuterTaps) {
    _tag_XGaussianBlurParam a, b;
    ASSERT_EQ(XGaussianBlur_CalcParam(20, 1920, 1080, &a), 0);
    ASSERT_EQ(XGaussianBlur_CalcParam(5, 1920, 1080, &b), 0);
    EXPECT_EQ(a.lLevel, 5);
    EXPECT_EQ(b.lLevel, 2);
    EXPECT_GT(a.fWeight[5], 0.0f);
    for (int k = 3; k < 6; k++) EXPECT_EQ(b.fWeight[k], 0.0f) << k;
}

// Bad input leaves the record as it was.
TEST(BlurParams, BadInputIsRefused) {
    const long bad[][3] = {{0, 640, 480}, {-5, 640, 480}, {20, 0, 480}, {20, 640, 0}, {20, -640, 480}};
    for (const auto& b : bad) {
        _tag_XGaussianBlurParam p;
        memset(&p, 0x5a, sizeof(p));
        _tag_XGaussianBlurParam before = p;
        EXPECT_EQ(XGaussianBlur_CalcParam(b[0], b[1], b[2], &p), 2) << b[0] << " " << b[1] << "x" << b[2];
        EXPECT_EQ(memcmp(&p, &before, sizeof(p)), 0);
    }
    EXPECT_EQ(XGaussianBlur_CalcParam(20, 640, 480, nullptr), 2);
}

// A radius beyond the picture leaves at least one pixel, never a framebuffer of no size.
TEST(BlurParams, RadiusBeyondThePictureKeepsOnePixel) {
    const long cases[][3] = {{200, 32, 32}, {100000, 1920, 1080}, {2000000000L, 1920, 1080}};
    for (const auto& c : cases) {
        _tag_XGaussianBlurParam p;
        ASSERT_EQ(XGaussianBlur_CalcParam(c[0], c[1], c[2], &p), 0) << c[0];
        EXPECT_GE(p.lBlurWidth, 1);
        EXPECT_GE(p.lBlurHeight, 1);
        EXPECT_GE(p.lLevel, 1);
        EXPECT_LE(p.lLevel, 5);
        EXPECT_TRUE(isfinite(1.0f / (float)p.lBlurWidth));
    }
}

// Where each filter keeps the weights: GaussianBlur w0..w3 in [12..15] and w4, w5 in [8], [9];
// GaussianBlur2 w0..w3 in [8..11] and w4, w5 in [12], [13]; [0], [1] the blur texel size;
// everything else zero.
TEST(BlurParams, ConstantBlockPlacement) {
    _tag_XEffect_DefaultConstant block;
    const __tag_XSize size = {1920, 1080};
    const float w[6] = {6.0f / 72, 5.0f / 72, 4.0f / 72, 3.0f / 72, 2.0f / 72, 1.0f / 72};
    struct Where {
        const char* name;
        int pos[6];
    };
    const Where gb = {"GaussianBlur", {12, 13, 14, 15, 8, 9}}, gb2 = {"GaussianBlur2", {8, 9, 10, 11, 12, 13}};

    for (int which = 0; which < 2; which++) {
        memset(&block, 0x7f, sizeof(block));
        const Where& where = which == 0 ? gb : gb2;
        if (which == 0) {
            CXGaussianBlurRender r;
            ASSERT_EQ(r.CalculateBlurParam(200, size, &block), 0);
            EXPECT_EQ(r.CalculateBlurParam(200, size, nullptr), 2);
        } else {
            CXGaussianBlur2Render r;
            ASSERT_EQ(r.CalculateBlurParam(200, size, &block), 0);
            EXPECT_EQ(r.CalculateBlurParam(200, size, nullptr), 2);
        }
        const float* f = (const float*)&block;
        float want[22] = {};
        want[0] = 1.0f / 48;
        want[1] = 1.0f / 27;
        for (int k = 0; k < 6; k++) want[where.pos[k]] = w[k];
        for (int i = 0; i < 22; i++) EXPECT_FLOAT_EQ(f[i], want[i]) << where.name << " [" << i << "]";
    }
}

TEST(BlurParams, GetPropRefusesNullOut) {
    CXGaussianBlurRender a;
    CXGaussianBlur2Render b;
    CXGaussianBlur3Render c;
    CXGLFbo* fbo = nullptr;
    EXPECT_EQ(a.GetProp(nullptr, &fbo, 0), 2);
    EXPECT_EQ(a.GetPropEx(nullptr, &fbo), 2);
    EXPECT_EQ(b.GetProp(nullptr, &fbo, &fbo), 2);
    EXPECT_EQ(c.GetProp(nullptr, &fbo, 1), 2);
    _tag_XEffect_DefaultConstant out;
    EXPECT_EQ(a.GetPropEx(&out, &fbo), 0);
    EXPECT_EQ(fbo, a.GetBlurFbo());
}

// lAuxParam1 of GaussianBlur2: 0 stands for 20, and so do the meaningless negative values.
TEST(BlurParams, Blur2RadiusSetting) {
    EXPECT_EQ(CXGaussianBlur2Render::RadiusFromSetting(0), 20);
    EXPECT_EQ(CXGaussianBlur2Render::RadiusFromSetting(-7), 20);
    EXPECT_EQ(CXGaussianBlur2Render::RadiusFromSetting(1), 1);
    EXPECT_EQ(CXGaussianBlur2Render::RadiusFromSetting(35), 35);
}

// GaussianBlur3: s = 0.5 + r * 3.5 / 100; steps 2s/w and 4s/h (factors 2 and 4, not the same).
TEST(BlurParams, Blur3Step) {
    EXPECT_EQ(XGaussianBlur3_Step(0), 0.5f);
    EXPECT_EQ(XGaussianBlur3_Step(100), 4.0f);
    EXPECT_EQ(XGaussianBlur3_Step(50), 0.5f + 50.0f * 3.5f / 100.0f);
    EXPECT_EQ(XGaussianBlur3_PassStep(0.5f, 0, 720, 1280), (float)(0.5 * (2.0 / 720.0)));
    EXPECT_EQ(XGaussianBlur3_PassStep(0.5f, 1, 720, 1280), (float)(0.5 * (4.0 / 1280.0)));
    EXPECT_FLOAT_EQ(XGaussianBlur3_PassStep(0.5f, 0, 720, 1280), 1.0f / 720);
    EXPECT_FLOAT_EQ(XGaussianBlur3_PassStep(0.5f, 7, 720, 1280), 2.0f / 1280);
    EXPECT_EQ(XGaussianBlur3_PassStep(4.0f, 0, 0, 1280), 0.0f);
    EXPECT_EQ(XGaussianBlur3_PassStep(4.0f, 1, 720, 0), 0.0f);
    // A negative setting is out of range: the step of 0, never a value read as unsigned.
    EXPECT_EQ(XGaussianBlur3_Step(-1), 0.5f);
    EXPECT_EQ(XGaussianBlur3_Step(-100), 0.5f);
    EXPECT_EQ(XGaussianBlur3_Step(LONG_MIN), 0.5f);
}

}  // namespace
