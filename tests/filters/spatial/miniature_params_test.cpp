// Miniature's settings record, constant block and curve table without GL: the values the
// filter is known by, the defaults, and extreme settings (finite numbers, no division by zero).
#include <limits.h>
#include <math.h>
#include <string.h>

#include <gtest/gtest.h>

#include "filters/spatial/xspatialfilters.h"

namespace {

// The tests address the block by float position, so the numbers in the expectations are offsets in
// memory; moving a member of the block breaks them. The highest position read here is 21.
float F(const _tag_XEffect_DefaultConstant& c, int i) { return reinterpret_cast<const float*>(&c)[i]; }

// Settings go in by position: centre x and y, angle, kernel, focus half size, transition, shape,
// the eighth, curve strength, contrast. Positions left out stay 0, so {} is the all-zero case. The
// list must hold at most ten values, because the copy loop has no bound of its own.
XEFFECT_MINIATURE_PARAM Param(std::initializer_list<int32_t> ten, long w, long h) {
    int32_t v[10] = {0};
    int i = 0;
    for (int32_t x : ten) v[i++] = x;
    XEFFECT_MINIATURE_PARAM p;
    XMiniature_MakeParam(v, w, h, &p);
    return p;
}

TEST(MiniatureParams, AllZeroSettingsTakeTheDefaults) {
    // A 1080 x 1920 output: the centre is its middle, the middle of the picture as shown,
    // whatever the input's size and turn.
    XEFFECT_MINIATURE_PARAM p = Param({}, 1080, 1920);
    EXPECT_EQ(p.lCenterX, 540);
    EXPECT_EQ(p.lCenterY, 960);
    EXPECT_EQ(p.lAngle, 0);
    EXPECT_EQ(p.lKernel, 0);
    EXPECT_EQ(p.lFocusHalfSize, 60);
    EXPECT_EQ(p.lTransition, 20);
    EXPECT_EQ(p.lShape, 0);
    EXPECT_EQ(p.lEighth, 20);
    EXPECT_EQ(p.lCurveStrength, 50);
    EXPECT_EQ(p.lContrast, 20);
    EXPECT_EQ(p.lWidth, 1080);
    EXPECT_EQ(p.lHeight, 1920);
    // A 1280 x 720 preview on a 1080-wide portrait screen: the band at x = 540.
    p = Param({}, 1080, 2340);
    EXPECT_EQ(p.lCenterX, 540);
    EXPECT_EQ(p.lCenterY, 1170);
    // Odd sizes halve toward zero; a null settings array counts as all zero.
    XMiniature_MakeParam(nullptr, 7, 9, &p);
    EXPECT_EQ(p.lCenterX, 3);
    EXPECT_EQ(p.lCenterY, 4);
    // One non-zero setting: the others stay as given (0).
    p = Param({0, 0, 0, 0, 0, 0, 0, 1}, 64, 64);
    // The defaults come as a whole set: a single non-zero setting turns them off, so the centre is
    // 0 here and not 32, half of 64.
    EXPECT_EQ(p.lCenterX, 0);
    EXPECT_EQ(p.lFocusHalfSize, 0);
    EXPECT_EQ(p.lEighth, 1);
}

TEST(MiniatureParams, DefaultBlockOfThePortraitOutput) {
    XEFFECT_MINIATURE_PARAM p = Param({}, 1080, 1920);
    _tag_XEffect_DefaultConstant c;
    ASSERT_EQ(XMiniature_FillConstants(&p, XMINIATURE_BLUR_RADIUS, &c), 0);
    EXPECT_FLOAT_EQ(F(c, 0), 3.0f / 1080);
    EXPECT_FLOAT_EQ(F(c, 1), 3.0f / 1920);
    EXPECT_EQ(F(c, 2), 0.0f) << "band";
    // Angle 0: normal (-1, 0); the line x = 540 / 1080 in short-side units.
    EXPECT_FLOAT_EQ(F(c, 6), -1.0f);
    EXPECT_NEAR(F(c, 7), 0.0f, 1e-7);
    // Slots 6, 7 and 3 form a line equation, normal · point + offset = 0. For this centre, -1 *
    // 0.5 + 0 * y + 0.5 = 0 at any y.
    EXPECT_FLOAT_EQ(F(c, 3), 0.5f);
    EXPECT_FLOAT_EQ(F(c, 4), 60.0f / 1080) << "sharp 60 pixels either side";
    // Slot 5 is the reciprocal of the transition width, 1 / (20 / 1080) = 54. At 80 pixels from
    // the line, (80 - 60) / 1080 * 54 = 1, the end of the ramp.
    EXPECT_FLOAT_EQ(F(c, 5), 1080.0f / 20) << "blurred 20 pixels further";
    EXPECT_FLOAT_EQ(F(c, 8), 1.0f / 11) << "box of 2 * 5 + 1 taps";
    EXPECT_EQ(F(c, 16), 0.0f);
    // Slots 20 and 21 give the picture's size in units of its short side, here 1 by 1.778, the
    // same units as the centre and the distances.
    EXPECT_FLOAT_EQ(F(c, 20), 1.0f);
    EXPECT_FLOAT_EQ(F(c, 21), 1920.0f / 1080);
}

TEST(MiniatureParams, TaperingWeights) {
    XEFFECT_MINIATURE_PARAM p = Param({540, 960, 0, 1, 60, 20, 0, 20, 50, 20}, 1080, 1920);
    _tag_XEffect_DefaultConstant c;
    ASSERT_EQ(XMiniature_FillConstants(&p, XMINIATURE_BLUR_RADIUS, &c), 0);
    // The divisor is (n + 1) squared. For n = 5 the numerators run 6, 5, 4, 3, 2, 1, and 6 + 2 *
    // (5 + 4 + 3 + 2 + 1) = 36.
    for (int k = 0; k <= 5; k++) EXPECT_FLOAT_EQ(F(c, 8 + k), (6.0f - k) / 36.0f) << k;
    // Five pairs end at slot 13. The test does not clear c, so the zero after them must come from
    // the fill.
    EXPECT_EQ(F(c, 14), 0.0f);
    EXPECT_EQ(F(c, 16), 1.0f);
    float sum = F(c, 8);
    for (int k = 1; k <= 5; k++) sum += 2 * F(c, 8 + k);
    EXPECT_FLOAT_EQ(sum, 1.0f) << "the centre once and each pair twice";

    // n beyond 7 writes [8..15] only; a negative n writes nothing.
    _tag_XEffect_DefaultConstant g;
    memset(&g, 0, sizeof(g));
    // Slot 15 holds k = 7, (10 - 7) / 100. Weights for k = 8 and 9 would land in slots 16 and 17,
    // and slot 16 carries the kernel choice, so the writing has to stop at 15.
    EXPECT_EQ(XMiniature_GaussConvolution(9, &g), 0);
    EXPECT_FLOAT_EQ(F(g, 8), 10.0f / 100);
    EXPECT_FLOAT_EQ(F(g, 15), 3.0f / 100);
    EXPECT_EQ(F(g, 16), 0.0f);
    // A non-zero pattern makes a stray write visible, even a write of zeros.
    memset(&g, 0x7f, sizeof(g));
    const _tag_XEffect_DefaultConstant before = g;
    EXPECT_EQ(XMiniature_GaussConvolution(-1, &g), 0);
    EXPECT_EQ(memcmp(&g, &before, sizeof(g)), 0);
    EXPECT_EQ(XMiniature_GaussConvolution(0, &g), 0);
    EXPECT_EQ(F(g, 8), 1.0f) << "n = 0: the centre alone";
    EXPECT_NE(XMiniature_GaussConvolution(3, nullptr), 0);
}

// The expected normal is (-cos angle, -sin angle). The two 32-bit extremes carry 0, 0 as
// placeholders, which the loop skips.
struct AngleCase {
    long angle;
    float nx, ny;
    const char* why;
};

TEST(MiniatureParams, BandAngles) {
    const AngleCase rows[] = {
        {0, -1.0f, 0.0f, "a vertical band"},
        {90, 0.0f, -1.0f, "a horizontal band"},
        {450, 0.0f, -1.0f, "450 acts as 90"},
        {-270, 0.0f, -1.0f, "-270 acts as 90"},
        {180, 1.0f, 0.0f, "the same line, the normal turned"},
        {-90, 0.0f, 1.0f, "-90 stays -90"},
        {-100, 0.17364818f, 0.98480775f, "-100 acts as 260"},
        {INT_MAX, 0, 0, "any 32-bit angle: a unit normal"},
        {INT_MIN, 0, 0, "any 32-bit angle: a unit normal"},
    };
    for (const AngleCase& r : rows) {
        XEFFECT_MINIATURE_PARAM p = Param({32, 32, (int32_t)r.angle, 0, 10, 5, 0, 0, 0, 0}, 64, 64);
        _tag_XEffect_DefaultConstant c;
        ASSERT_EQ(XMiniature_FillConstants(&p, XMINIATURE_BLUR_RADIUS, &c), 0);
        // The angle is brought into -90 up to but not including 270 by whole turns: 450 - 360 = 90
        // and -100 + 360 = 260, while -90 is already inside and stays.
        const long a = XMiniature_BandAngle(r.angle);
        EXPECT_TRUE(a >= -90 && a < 270) << r.angle;
        EXPECT_NEAR(hypotf(F(c, 6), F(c, 7)), 1.0f, 1e-6) << r.why;
        // The extreme angles are checked just for range and unit length, since their rows hold no
        // expected direction.
        if (r.angle == INT_MAX || r.angle == INT_MIN) continue;
        EXPECT_NEAR(F(c, 6), r.nx, 1e-6) << r.angle << ": " << r.why;
        EXPECT_NEAR(F(c, 7), r.ny, 1e-6) << r.angle << ": " << r.why;
        // The centre lies on the band's centre line.
        EXPECT_NEAR(F(c, 6) * 0.5f + F(c, 7) * 0.5f + F(c, 3), 0.0f, 1e-6) << r.why;
    }
}

// Slot 2 changes what its neighbours mean: for a spot, slots 6 and 7 hold the centre instead of a
// normal, and the angle of 45 leaves no trace in them. Here they are 30 / 120 = 0.25 and 100 / 120
// = 0.833.
TEST(MiniatureParams, SpotAndTransition) {
    // A spot at (30, 100) of a 120 x 200 image: centre in short-side units, no band offset.
    XEFFECT_MINIATURE_PARAM p = Param({30, 100, 45, 0, 12, 0, 1, 0, 0, 0}, 120, 200);
    _tag_XEffect_DefaultConstant c;
    ASSERT_EQ(XMiniature_FillConstants(&p, XMINIATURE_BLUR_RADIUS, &c), 0);
    EXPECT_EQ(F(c, 2), 1.0f);
    EXPECT_EQ(F(c, 3), 0.0f);
    EXPECT_FLOAT_EQ(F(c, 6), 30.0f / 120);
    EXPECT_FLOAT_EQ(F(c, 7), (200.0f / 120) * (100.0f / 200));
    EXPECT_FLOAT_EQ(F(c, 4), 12.0f / 120);
    // The slot is a reciprocal, so a width of 0 has to be raised to one pixel before the division:
    // 1 / (1 / 120) = 120.
    EXPECT_FLOAT_EQ(F(c, 5), 120.0f) << "transition 0 acts as one pixel";
}

// The large cases fit the cube root of 4.8e7 divided by the argument that is not 1, cut to a whole
// number and held between 1 and the requested count: 4.8e7 / 1e5 = 480, root 7.8, cut to 7, held
// to 5.
TEST(MiniatureParams, TapCount) {
    EXPECT_EQ(XMiniature_TapCount(5, 1.0f, 1.0f), 5);
    EXPECT_EQ(XMiniature_TapCount(5, 1.0f, 1920.0f / 1080), 5);
    EXPECT_EQ(XMiniature_TapCount(5, 1.0f, 1e5f), 5) << "cube root of 480: 7, held to 5";
    EXPECT_EQ(XMiniature_TapCount(5, 1e7f, 1.0f), 1) << "cube root of 4.8: 1";
    EXPECT_EQ(XMiniature_TapCount(5, 1e9f, 1.0f), 1) << "below 1: 1";
    EXPECT_EQ(XMiniature_TapCount(0, 1.0f, 1.0f), 1);
}

TEST(MiniatureParams, ExtremeSettingsGiveFiniteBlocks) {
    const int32_t big = INT_MAX, small = INT_MIN;
    const struct {
        std::initializer_list<int32_t> ten;
        long w, h;
    } rows[] = {
        {{big, big, big, big, big, big, big, big, big, big}, 1, 1},
        {{small, small, small, small, small, small, small, small, small, small}, 1, 16384},
        {{small, big, small, big, 0, small, 0, big, small, big}, 16384, 1},
        {{1, 1, 1, 0, -5, -1, 0, 0, -1, -1}, 3, 5},
        {{0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, 2, 2},
    };
    for (const auto& r : rows) {
        XEFFECT_MINIATURE_PARAM p = Param(r.ten, r.w, r.h);
        _tag_XEffect_DefaultConstant c;
        ASSERT_EQ(XMiniature_FillConstants(&p, XMINIATURE_BLUR_RADIUS, &c), 0);
        for (int i = 0; i < 22; i++) EXPECT_TRUE(isfinite(F(c, i))) << "float " << i << " of " << r.w << "x" << r.h;
        long V[256];
        ASSERT_EQ(XMiniature_CurveValues(&p, V), 0);
        // Nine bits are the limit because the curve texture splits a value into a high and a low
        // byte.
        for (int i = 0; i < 256; i++) EXPECT_TRUE(V[i] >= 0 && V[i] < 512) << i;
    }
    // No working image: nothing to divide by; the block is left cleared.
    for (long w : {0L, -4L, 8L}) {
        // The three passes give the sizes 0 x 8, -4 x 8 and 8 x 0, so width and height are each
        // tried as the bad side.
        XEFFECT_MINIATURE_PARAM p = Param({}, w, w == 8 ? 0 : 8);
        _tag_XEffect_DefaultConstant c;
        // Filling the block first proves that the refused call itself writes the zeros.
        memset(&c, 0x7f, sizeof(c));
        EXPECT_EQ(XMiniature_FillConstants(&p, XMINIATURE_BLUR_RADIUS, &c), XERR_INVALID_PARAM);
        for (int i = 0; i < 22; i++) EXPECT_EQ(F(c, i), 0.0f) << i;
    }
    EXPECT_EQ(XMiniature_FillConstants(nullptr, 5, nullptr), XERR_INVALID_PARAM);
}

// ---------------------------------------------------------------- curve

struct CurveAnchor {
    int32_t strength, contrast;
    int i;
    long value;
    const char* why;
};

TEST(MiniatureParams, CurveAnchors) {
    // Defaults at i = 64: the strength factor is 5242 and k = 2^20 / 821 - 1024 = 253. First 64 +
    // floor(-64 * 64 * 5242 / 2^20) = 64 - 21 = 43, then 43 + floor(-85 * 253 / 1024) + 128 = 43 -
    // 22 + 128 = 149. Cutting toward zero instead would give 152.
    const CurveAnchor rows[] = {
        {0, 0, 0, 128, "no curve: i + 128 up to 128"},
        {0, 0, 100, 228, "no curve: i + 128 up to 128"},
        {0, 0, 128, 256, "no curve: i + 128 up to 128"},
        {0, 0, 129, 256, "and i + 127 above (k = -1)"},
        {0, 0, 255, 382, "and i + 127 above (k = -1)"},
        {50, 20, 0, 96, "the defaults"},
        {50, 20, 64, 149, "the defaults"},
        {50, 20, 128, 256, "the defaults: fixed at 128"},
        {50, 20, 192, 360, "the defaults"},
        {50, 20, 255, 414, "the defaults"},
        {80, 20, 64, 149, "strength 80 acts as 50"},
        {50, 80, 255, 255 + 127 * 1020 / 1024 + 128, "contrast 80 acts as 50: k = 2^20 / 513 - 1024"},
        {-3, 20, 64, 149, "a negative strength, compared unsigned, acts as 50"},
    };
    for (const CurveAnchor& a : rows) {
        // The fixed non-zero settings keep the rows with strength 0 and contrast 0 from counting
        // as all zero, which would bring in the default curve.
        XEFFECT_MINIATURE_PARAM p = Param({1, 1, 0, 0, 60, 20, 0, 20, a.strength, a.contrast}, 64, 64);
        long V[256];
        ASSERT_EQ(XMiniature_CurveValues(&p, V), 0);
        EXPECT_EQ(V[a.i], a.value) << "strength " << a.strength << ", contrast " << a.contrast << ", i " << a.i << ": "
                                   << a.why;
    }
}

TEST(MiniatureParams, CurveRebuiltAndPacked) {
    XEFFECT_MINIATURE_PARAM p = Param({1, 1, 0, 0, 60, 20, 0, 20, 37, 11}, 64, 64);
    long V[256];
    ASSERT_EQ(XMiniature_CurveValues(&p, V), 0);
    // A second computation in 64-bit integers with floor division.
    const long c = 11 * 1024 / 100, k = 1048576 / (1025 - c) - 1024;
    // The factor is cut to a whole number, 3879 for strength 37, before it is multiplied; keeping
    // the fraction could shift results by one.
    const long s = (long)(37.0 * 1048576 * 0.01 / 100);
    // Integer division in C++ cuts toward zero, but the curve needs the next lower integer for
    // negative products: -1 / 1024 must give -1.
    auto fdiv = [](long a, long d) { return (long)floor((double)a / (double)d); };
    for (long i = 0; i < 256; i++) {
        // The product is zero at i = 0, 128 and 255, so the strength step leaves these three where
        // they are. The contrast step then spreads y around 128.
        const long y = i + fdiv((i - 128) * (i <= 128 ? i : 255 - i) * s, 1 << 20);
        EXPECT_EQ(V[i], y + fdiv((y - 128) * k, 1024) + 128) << i;
    }
    uint8_t texels[1024];
    // The filler shows that the two unused bytes of a texel are really written as 0.
    memset(texels, 0xee, sizeof(texels));
    ASSERT_EQ(XMiniature_FillCurveTexels(&p, texels), 0);
    for (int i = 0; i < 256; i++) {
        // High byte first: 414 would be stored as 1 and 158.
        EXPECT_EQ(texels[i * 4] * 256 + texels[i * 4 + 1], V[i]) << i;
        EXPECT_EQ(texels[i * 4 + 2], 0);
        EXPECT_EQ(texels[i * 4 + 3], 0);
    }
    EXPECT_NE(XMiniature_FillCurveTexels(nullptr, texels), 0);
    EXPECT_NE(XMiniature_CurveValues(&p, nullptr), 0);
}

TEST(MiniatureParams, EveryFieldTakesPartInTheComparison) {
    XEFFECT_MINIATURE_PARAM a = Param({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, 12), b = a;
    EXPECT_EQ(XMiniature_ParamDiffers(&a, &b), 0);
    for (int i = 0; i < 12; i++) {
        b = a;
        // The record is walked as twelve longs in a row. A field added to it needs a higher loop
        // bound, or its part in the comparison goes untested.
        reinterpret_cast<long*>(&b)[i] += 1;
        EXPECT_EQ(XMiniature_ParamDiffers(&a, &b), 1) << "field " << i + 1;
    }
}

}  // namespace
