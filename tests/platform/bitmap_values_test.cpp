// The pixel operations' values: every expected byte below comes from the operation's formula
// written out here (or worked out by hand beside the case), never from the operation itself.
// Bytes outside what an operation writes (the fourth byte, row padding) carry sentinels and must
// keep them.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <vector>

#include "platform/xbitmap.h"
#include "platform/xplatform.h"

namespace {

typedef __tag_XBITMAP XBmp;

uint8_t* Px(XBmp* b, long x, long y) { return b->plane[0] + y * b->pitch[0] + x * XBmpGetPxlBytes(b->format); }

// A one-row 4-byte bitmap whose pixels hold the given first bytes in all three colour bytes
// (channel k holds v + k so that a channel mix-up shows) and the sentinel in the fourth.
XBmp* Row4(const std::vector<int>& v, uint8_t fourth) {
    XBmp* b = XBmpAlloc(0x4000, (long)v.size(), 1);
    for (size_t i = 0; i < v.size() && b; ++i) {
        uint8_t* p = Px(b, (long)i, 0);
        for (int k = 0; k < 3; ++k) p[k] = (uint8_t)(v[i] + k);
        p[3] = fourth;
    }
    return b;
}

struct Freer {
    std::vector<XBmp*> list;
    XBmp* operator()(XBmp* b) {
        list.push_back(b);
        return b;
    }
    ~Freer() {
        for (XBmp* b : list) XBmpFree(b);
    }
};

// Base and layer bytes chosen to reach every branch of the blend formulas; each pixel's channel
// k is the value + k (so the values stay at most 252 + 2).
const std::vector<int> kBase = {0, 20, 100, 200, 128, 10, 252, 60};
const std::vector<int> kLayer = {0, 100, 200, 100, 126, 252, 252, 190};

int Dodge(int a, int b) { return b == 255 ? 255 : std::min((a * 256) / (255 - b), 255); }
int Screen(int a, int b) { return 255 - (((255 - a) * (255 - b)) >> 8); }
int LinearBurn(int a, int b) { return a + b >= 255 ? a + b - 255 : 0; }
int Average(int a, int b) { return (a + b) >> 1; }

TEST(XBmpValues, BlendInEachMode) {
    struct Mode { long mode; int (*f)(int, int); const char* why; } modes[] = {
        {10, Dodge, "colour dodge"}, {9, Screen, "screen"}, {24, LinearBurn, "linear burn"},
        {0, Average, "mode 0 averages"}, {11, Average, "any other mode averages"}};
    // A few values worked out by hand, to hold the written-out formulas themselves.
    EXPECT_EQ(Dodge(20, 100), 33);     // 5120 / 155
    EXPECT_EQ(Dodge(100, 200), 255);   // 25600 / 55 clamped
    EXPECT_EQ(Screen(100, 200), 222);  // 255 - (155 * 55 >> 8)
    EXPECT_EQ(LinearBurn(100, 200), 45);
    EXPECT_EQ(LinearBurn(128, 126), 0);
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.why);
        Freer keep;
        XBmp* base = keep(Row4(kBase, 0x11));
        XBmp* layer = keep(Row4(kLayer, 0x22));
        XBmp* dst = keep(Row4(std::vector<int>(kBase.size(), 7), 0x5A));
        ASSERT_EQ(XBmpBlend(m.mode, base, layer, dst), 0);
        for (size_t i = 0; i < kBase.size(); ++i) {
            const uint8_t* d = Px(dst, (long)i, 0);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(d[k], m.f(kBase[i] + k, kLayer[i] + k)) << "pixel " << i << " channel " << k;
            EXPECT_EQ(d[3], 0x5A) << "the fourth byte is not written";
        }
    }
    // Layer 255 dodges to 255 whatever the base.
    Freer keep;
    XBmp* base = keep(Row4({0, 37}, 0));
    XBmp* layer = keep(Row4({253, 253}, 0));  // channel 2 is 255
    XBmp* dst = keep(Row4({0, 0}, 0));
    ASSERT_EQ(XBmpBlend(10, base, layer, dst), 0);
    EXPECT_EQ(Px(dst, 0, 0)[2], 255);
    EXPECT_EQ(Px(dst, 1, 0)[2], 255);
    EXPECT_EQ(Px(dst, 0, 0)[0], 0);  // 0 * 256 / 2
}

TEST(XBmpValues, OpacityInverseGray) {
    Freer keep;
    XBmp* src = keep(Row4({0, 1, 99, 200, 253}, 0x33));
    for (long percent : {0L, 37L, 50L, 100L}) {
        SCOPED_TRACE(percent);
        XBmp* dst = keep(Row4({9, 9, 9, 9, 9}, 0x44));
        ASSERT_EQ(XBmpOpacity(src, percent, dst), 0);
        for (long i = 0; i < 5; ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(Px(dst, i, 0)[k], k == 3 ? 0x44 : Px(src, i, 0)[k] * percent / 100) << i << "," << k;
    }
    XBmp* dst = keep(Row4({9, 9, 9, 9, 9}, 0x44));
    EXPECT_EQ(XBmpOpacity(src, 37, dst), 0);
    EXPECT_EQ(Px(dst, 3, 0)[0], 74);  // 200 * 37 / 100 = 74 (truncated)

    XBmp* inv = keep(Row4({9, 9, 9, 9, 9}, 0x44));
    ASSERT_EQ(XBmpInverse(src, inv), 0);
    for (long i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Px(inv, i, 0)[k], k == 3 ? 0x44 : 255 - Px(src, i, 0)[k]);

    // Grey: g = min((77 r + 151 g + 28 b) >> 8, 255) into the three colour bytes.
    const uint8_t colours[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {10, 200, 30}};
    const int want[] = {76, 150, 27, 255, 124};  // 19635>>8, 38505>>8, 7140>>8, 65280>>8, 31810>>8
    XBmp* g = keep(XBmpAlloc(0x4000, 5, 1));
    XBmp* gd = keep(Row4({9, 9, 9, 9, 9}, 0x44));
    for (long i = 0; i < 5; ++i) {
        memcpy(Px(g, i, 0), colours[i], 3);
        Px(g, i, 0)[3] = 0;
    }
    ASSERT_EQ(XBmp_Gray(g, gd), 0);
    for (long i = 0; i < 5; ++i) {
        const int formula = std::min((77 * colours[i][0] + 151 * colours[i][1] + 28 * colours[i][2]) >> 8, 255);
        EXPECT_EQ(formula, want[i]);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Px(gd, i, 0)[k], want[i]) << i;
        EXPECT_EQ(Px(gd, i, 0)[3], 0x44);
    }
}

TEST(XBmpValues, AlphaMergeAndMergeWithAlpha) {
    Freer keep;
    const int alphas[] = {0, 255, 128, 64};
    // AlphaMerge: a = the overlay's fourth byte, dst = (overlay * a + (255 - a) * base) >> 8.
    XBmp* base = keep(Row4({10, 0, 100, 250}, 0x11));
    XBmp* over = keep(Row4({200, 200, 50, 3}, 0));
    for (long i = 0; i < 4; ++i) Px(over, i, 0)[3] = (uint8_t)alphas[i];
    XBmp* dst = keep(Row4({9, 9, 9, 9}, 0x66));
    ASSERT_EQ(XBmpAlphaMerge(base, over, dst), 0);
    for (long i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) {
            const int a = alphas[i];
            EXPECT_EQ(Px(dst, i, 0)[k], (Px(over, i, 0)[k] * a + (255 - a) * Px(base, i, 0)[k]) >> 8) << i << "," << k;
        }
    EXPECT_EQ(Px(dst, 1, 0)[0], 199);  // a full overlay of 200 comes out as 199: 200 * 255 >> 8
    EXPECT_EQ(Px(dst, 0, 0)[0], 9);    // a zero overlay keeps 254/256 of the base: 10 * 255 >> 8

    // MergeWithAlpha: a = the alpha bitmap's first byte; dst = (src * a + (255 - a) * dst) >> 8,
    // the destination's own bytes read as the other input.
    XBmp* src = keep(Row4({200, 200, 50, 3}, 0x77));
    XBmp* alpha = keep(XBmpAlloc(0x1000, 4, 1));
    for (long i = 0; i < 4; ++i) alpha->plane[0][i] = (uint8_t)alphas[i];
    XBmp* into = keep(Row4({10, 0, 100, 250}, 0x66));
    ASSERT_EQ(XBmp_MergeWithAlphaBmp(src, alpha, into), 0);
    for (long i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) {
            const int a = alphas[i], s = Px(src, i, 0)[k], d = Px(base, i, 0)[k];  // base holds into's old bytes
            EXPECT_EQ(Px(into, i, 0)[k], (s * a + (255 - a) * d) >> 8) << i << "," << k;
        }
        EXPECT_EQ(Px(into, i, 0)[3], 0x66);
    }
    EXPECT_EQ(Px(into, 2, 0)[0], 74);  // (50 * 128 + 127 * 100) >> 8 = 19100 >> 8
}

// Rotation by the quarter turns, pixel by pixel from the stated maps, and another angle by the
// stated back-projection.
TEST(XBmpValues, RotateQuarterTurnsAndAnotherAngle) {
    Freer keep;
    const long W = 3, H = 2;
    XBmp* src = keep(XBmpAlloc(0x4000, W, H));
    auto id = [](long x, long y) { return (uint8_t)(10 * y + x + 1); };  // 1 2 3 / 11 12 13
    for (long y = 0; y < H; ++y)
        for (long x = 0; x < W; ++x) {
            uint8_t* p = Px(src, x, y);
            p[0] = id(x, y);
            p[1] = (uint8_t)(p[0] + 100);
            p[2] = 7;
            p[3] = 200;
        }
    struct Turn { long angle; long w, h; std::vector<int> firstBytes; const char* why; } turns[] = {
        // dst(x, y) = src(y, H - 1 - x): rows of dst read the source's columns bottom-up.
        {90, 2, 3, {11, 1, 12, 2, 13, 3}, "90 turns clockwise"},
        {180, 3, 2, {13, 12, 11, 3, 2, 1}, "180"},
        // dst(x, y) = src(W - 1 - y, x)
        {270, 2, 3, {3, 13, 2, 12, 1, 11}, "270"},
        {0, 3, 2, {1, 2, 3, 11, 12, 13}, "0 copies"},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.why);
        XBmp* dst = keep(XBmpAlloc(0x4000, t.w, t.h));
        ASSERT_EQ(XBmpRotate(src, t.angle, dst), 0);
        for (long y = 0; y < t.h; ++y)
            for (long x = 0; x < t.w; ++x) {
                const uint8_t* d = Px(dst, x, y);
                EXPECT_EQ(d[0], t.firstBytes[y * t.w + x]) << x << "," << y;
                EXPECT_EQ(d[1], d[0] + 100);
                EXPECT_EQ(d[3], 200);
            }
    }

    // 30 degrees of a 10 x 4 picture: the destination is 11 x 8 (worked out by hand below);
    // each pixel is the source pixel the stated back-projection names, or 0.
    const long SW = 10, SH = 4;
    XBmp* big = keep(XBmpAlloc(0x4000, SW, SH));
    for (long y = 0; y < SH; ++y)
        for (long x = 0; x < SW; ++x) {
            uint8_t* p = Px(big, x, y);
            p[0] = (uint8_t)(1 + x + 10 * y);
            p[1] = p[2] = p[3] = 255;
        }
    XBmp* dst = keep(XBmpAlloc(0x4000, 11, 8));
    memset(dst->plane[0], 0x5C, (size_t)dst->pitch[0] * 8);
    ASSERT_EQ(XBmpRotate(big, 30, dst), 0);
    const float a = 30.0f * 3.1415927f / 180.0f;
    const float c = cosf(a), s = sinf(a);
    long taken = 0;
    for (long y = 0; y < 8; ++y)
        for (long x = 0; x < 11; ++x) {
            const float dx = (float)x - 11.0f / 2.0f, dy = (float)y - 8.0f / 2.0f;
            const float fsx = (float)SW / 2.0f + c * dx + s * dy;
            const float fsy = (float)SH / 2.0f - s * dx + c * dy;
            const long sx = (long)truncf(fsx), sy = (long)truncf(fsy);
            const bool inside = sx >= 0 && sx < SW && sy >= 0 && sy < SH;
            const uint8_t* d = Px(dst, x, y);
            EXPECT_EQ(d[0], inside ? 1 + sx + 10 * sy : 0) << x << "," << y;
            EXPECT_EQ(d[3], inside ? 255 : 0) << x << "," << y;
            taken += inside;
        }
    EXPECT_GT(taken, 20);
    EXPECT_LT(taken, 88);
}

TEST(XBmpValues, CalcRotateSize) {
    struct Case { long w, h, angle, rw, rh; const char* why; } cases[] = {
        {10, 4, 0, 10, 4, "0"},
        {10, 4, 180, 10, 4, "180"},
        {10, 4, 90, 4, 10, "90 swaps"},
        // Corners (-5, 2) ... turned by 30 degrees: x' spans 10.660 and 6.660, y' 1.536 and 8.464.
        {10, 4, 30, 11, 8, "30: trunc(10.660 + 0.5), trunc(8.464 + 0.5)"},
        {4, 10, 30, 8, 11, "the same upright: trunc(8.464 + 0.5), trunc(10.660 + 0.5)"},
        // 4 x 2 by 45 degrees: both spans 4.243 and 1.414.
        {4, 2, 45, 4, 4, "45"},
        {10, 4, 270, 4, 10, "270 goes through the corners and swaps"},
        {10, 4, -90, 4, 10, "-90 likewise"},
        {10, 4, 360, 10, 4, "360 through the corners"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        __tag_XSize s = XBmpCalcRotateSize(c.w, c.h, c.angle);
        EXPECT_EQ(s.lWidth, c.rw);
        EXPECT_EQ(s.lHeight, c.rh);
    }
}

TEST(XBmpValues, ResampleNearestAndBilinear) {
    Freer keep;
    // Nearest: column trunc((x + 0.5) * sx - 0.5) clamped. 4 -> 2 (sx = 2): columns 0 and 2;
    // 2 -> 5 (sx = 0.4): trunc(-0.3), trunc(0.1), trunc(0.5), trunc(0.9), trunc(1.3) = 0 0 0 0 1.
    struct Near { std::vector<int> src; long dw; std::vector<int> want; const char* why; } nears[] = {
        {{10, 20, 30, 40}, 2, {10, 30}, "halving picks columns 0 and 2"},
        {{10, 20}, 5, {10, 10, 10, 10, 20}, "fifths"},
        {{10, 20, 30}, 3, {10, 20, 30}, "same size"},
    };
    for (const Near& n : nears) {
        SCOPED_TRACE(n.why);
        XBmp* src = keep(Row4(n.src, 0xAB));
        XBmp* dst = keep(Row4(std::vector<int>((size_t)n.dw, 0), 0));
        ASSERT_EQ(XBmpResample(src, dst, 1), 0);
        for (long x = 0; x < n.dw; ++x) {
            EXPECT_EQ(Px(dst, x, 0)[0], n.want[(size_t)x]) << x;
            EXPECT_EQ(Px(dst, x, 0)[2], n.want[(size_t)x] + 2) << x;
            EXPECT_EQ(Px(dst, x, 0)[3], 0xAB) << x;
        }
    }
    // Nearest in rows: 1 x 2 -> 1 x 5 as the columns above; into B, G, R, A the first and third
    // bytes swap (conversion type 5).
    XBmp* col = keep(XBmpAlloc(0x4000, 1, 2));
    const uint8_t c0[4] = {1, 2, 3, 4}, c1[4] = {5, 6, 7, 8};
    memcpy(Px(col, 0, 0), c0, 4);
    memcpy(Px(col, 0, 1), c1, 4);
    XBmp* tall = keep(XBmpAlloc(0x4001, 1, 5));
    ASSERT_EQ(XBmpResample(col, tall, 7), 0);
    const uint8_t want0[4] = {3, 2, 1, 4}, want1[4] = {7, 6, 5, 8};
    for (long y = 0; y < 5; ++y) EXPECT_EQ(memcmp(Px(tall, 0, y), y < 4 ? want0 : want1, 4), 0) << y;

    // Bilinear, one row: 4 -> 3, sx = 4/3 in single precision. x = 1: between columns 1 and 2
    // with weight 1/3: 90 * 2/3 + 180 * 1/3 = 120; x = 2: 180 * 1/3 + 255 * 2/3 = 230.
    XBmp* r4 = keep(XBmpAlloc(0x1000, 4, 1));
    const uint8_t rv[4] = {0, 90, 180, 255};
    memcpy(r4->plane[0], rv, 4);
    XBmp* r3 = keep(XBmpAlloc(0x1000, 3, 1));
    ASSERT_EQ(XBmpResample(r4, r3, 0), 0);
    EXPECT_EQ(r3->plane[0][0], 0);
    EXPECT_EQ(r3->plane[0][1], 120);
    EXPECT_EQ(r3->plane[0][2], 230);
    // One column: 3 -> 2 rows, sy = 1.5: y = 1 is halfway between rows 1 and 2, 20 and 41:
    // 30.5 rounds up to 31 (trunc(sum + 0.5)).
    XBmp* c3 = keep(XBmpAlloc(0x1000, 1, 3));
    c3->plane[0][0] = 10;
    c3->plane[0][c3->pitch[0]] = 20;
    c3->plane[0][2 * c3->pitch[0]] = 41;
    XBmp* c2 = keep(XBmpAlloc(0x1000, 1, 2));
    ASSERT_EQ(XBmpResample(c3, c2, 0), 0);
    EXPECT_EQ(c2->plane[0][0], 10);
    EXPECT_EQ(c2->plane[0][c2->pitch[0]], 31);
    // Two dimensions: 3 x 2 -> 2 x 2 (sx = 1.5, sy = 1): (1, 0) halfway between 100 and 200;
    // row 1 is the last row, so y1 = y0 there.
    XBmp* g = keep(XBmpAlloc(0x3000, 3, 2));
    const int gv[2][3] = {{0, 100, 200}, {50, 150, 250}};
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 3; ++x) {
            uint8_t* p = Px(g, x, y);
            p[0] = (uint8_t)gv[y][x];
            p[1] = 1;
            p[2] = 2;
        }
    XBmp* g2 = keep(XBmpAlloc(0x3001, 2, 2));
    ASSERT_EQ(XBmpResample(g, g2, 0), 0);
    const int want[2][2] = {{0, 150}, {50, 200}};
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 2; ++x) {
            EXPECT_EQ(Px(g2, x, y)[2], want[y][x]) << x << "," << y << " (swapped into byte 2)";
            EXPECT_EQ(Px(g2, x, y)[1], 1);
            EXPECT_EQ(Px(g2, x, y)[0], 2);
        }
}

TEST(XBmpValues, FitinSize) {
    struct Case { long mw, mh, w, h, rw, rh; double scale; const char* why; } cases[] = {
        {100, 50, 80, 50, 80, 50, 1.0, "inside: unchanged"},
        {100, 50, 400, 100, 100, 25, 0.25, "width limits: s = min(0.25, 0.5)"},
        {30, 30, 7, 100, 2, 30, 0.3, "height limits: 7 * 0.3 = 2.1 -> 2"},
        {10, 10, 15, 13, 10, 9, 10.0 / 15.0, "13 * 2/3 = 8.67 rounds to 9"},
        {10, 10, 10, 11, 9, 10, 10.0 / 11.0, "10 * 10/11 = 9.09 -> 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        long w = c.w, h = c.h;
        double s = -1;
        XBmpCalcFitinSize(c.mw, c.mh, &w, &h, &s);
        EXPECT_EQ(w, c.rw);
        EXPECT_EQ(h, c.rh);
        EXPECT_DOUBLE_EQ(s, c.scale);
        long w2 = c.w, h2 = c.h;
        XBmpCalcFitinSize(c.mw, c.mh, &w2, &h2, nullptr);  // no scale wanted
        EXPECT_EQ(w2, c.rw);
    }
    long h = 5;
    XBmpCalcFitinSize(1, 1, nullptr, &h, nullptr);
    EXPECT_EQ(h, 5) << "a null size pointer: nothing happens";
}

TEST(XBmpValues, FillColor) {
    const unsigned long colour = 0x11223344UL;
    struct Case { unsigned long format; long w; std::vector<int> pixel; const char* why; } cases[] = {
        {0x1000, 3, {0x44}, "grey: byte 0"},
        {0x3000, 3, {0x44, 0x33, 0x22}, "3 bytes: 0, >> 8, >> 16"},
        {0x3001, 1, {0x44, 0x33, 0x22}, "the order is the colour's, whatever the format"},
        {0x4000, 2, {0x44, 0x33, 0x22, 0x11}, "4 bytes: the fourth is >> 24"},
        {0x4001, 1, {0x44, 0x33, 0x22, 0x11}, "BGRA alike"},
        {0x2000, 3, {}, "16-bit: unchanged"},
        {0x5002, 4, {0x44}, "NV21 has 1 byte per pixel: its luma rows get byte 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        XBmp* b = XBmpAlloc(c.format, c.w, 2);
        ASSERT_NE(b, nullptr);
        const long block = c.format == 0x5002 ? c.w * 2 * 3 / 2 : (long)b->pitch[0] * 2;
        memset(b->plane[0], 0xEE, (size_t)block);
        ASSERT_EQ(XBmpFillColor(b, colour), 0);
        const long bpp = XBmpGetPxlBytes(c.format);
        for (long y = 0; y < 2; ++y)
            for (long i = 0; i < b->pitch[0]; ++i) {
                const uint8_t v = b->plane[0][y * b->pitch[0] + i];
                const bool inPixel = !c.pixel.empty() && i < c.w * bpp;
                EXPECT_EQ(v, inPixel ? c.pixel[(size_t)(i % bpp)] : 0xEE) << "row " << y << " byte " << i;
            }
        for (long i = (long)b->pitch[0] * 2; i < block; ++i) EXPECT_EQ(b->plane[0][i], 0xEE) << "chroma byte " << i;
        XBmpFree(b);
    }
    EXPECT_EQ(XBmpFillColor(nullptr, colour), 2);
}

}  // namespace
