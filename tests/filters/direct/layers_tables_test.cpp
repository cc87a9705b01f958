// The computed tables of Lomo2, WeddingWarm and Fresh, bit for bit: against the anchors the
// filters are known by, against the shared builders they restate, and against a second build
// written here from the formulas (Fresh's 16-bit entries as they are packed into RGBA texels).
#include <math.h>
#include <string.h>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "filters/direct/xdirectfilters.h"
#include "gltoolkit/xsundryutil.h"

namespace {

std::vector<uint8_t> Row(const unsigned char* xs, const unsigned char* ys, int n) {
    std::vector<uint8_t> r(256, 0);
    EXPECT_EQ(XSundryUtil_MCreateCurveTable(xs, ys, n, r.data()), 0);
    return r;
}

// ---------------------------------------------------------------- Lomo2

TEST(Lomo2Table, RowsFromTheirRecipes) {
    std::vector<uint8_t> t(XLOMO2_TABLE_ROWS * 256, 0xAB);
    ASSERT_EQ(XLomo2_BuildTableRows(t.data(), nullptr), 0);
    const unsigned char xs0[2] = {0, 235}, ys0[2] = {0, 255}, xs1[2] = {15, 255}, ys1[2] = {0, 255};
    EXPECT_EQ(std::vector<uint8_t>(t.begin(), t.begin() + 256), Row(xs0, ys0, 2));
    EXPECT_EQ(std::vector<uint8_t>(t.begin() + 256, t.begin() + 512), Row(xs1, ys1, 2));
    // Row 2 is the brightness-and-contrast row of brightness 9, contrast 5.
    std::vector<uint8_t> bc(256, 0);
    ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(9, 5, bc.data()), 0);
    EXPECT_EQ(std::vector<uint8_t>(t.begin() + 512, t.end()), bc);
    // Anchors: black stays black, white stays white; the curves are flat outside their points.
    EXPECT_EQ(t[512 + 0], 0);
    EXPECT_EQ(t[512 + 255], 255);
    EXPECT_EQ(t[235], 255);
    EXPECT_EQ(t[255], 255);
    EXPECT_EQ(t[256 + 15], 0);
    EXPECT_EQ(t[256 + 0], 0);
    for (int j = 1; j < 256; j++) EXPECT_GE(t[512 + j], t[512 + j - 1]) << "row 2 rises, j=" << j;
}

TEST(Lomo2Table, NullRowsRefused) { EXPECT_NE(XLomo2_BuildTableRows(nullptr, nullptr), 0); }

// ---------------------------------------------------------------- WeddingWarm

TEST(WeddingWarmTable, TwoCurveRows) {
    std::vector<uint8_t> t(XWEDDINGWARM_TABLE_ROWS * 256, 0xAB);
    ASSERT_EQ(XWeddingWarm_BuildTableRows(t.data(), nullptr), 0);
    const unsigned char xs0[4] = {0, 77, 197, 255}, ys0[4] = {0, 50, 208, 255};
    const unsigned char xs1[3] = {0, 140, 255}, ys1[3] = {0, 124, 255};
    EXPECT_EQ(std::vector<uint8_t>(t.begin(), t.begin() + 256), Row(xs0, ys0, 4));
    EXPECT_EQ(std::vector<uint8_t>(t.begin() + 256, t.end()), Row(xs1, ys1, 3));
    // The control points, and both ends (black stays black, white stays white).
    EXPECT_EQ(t[77], 50);
    EXPECT_EQ(t[197], 208);
    EXPECT_EQ(t[256 + 140], 124);
    for (int r = 0; r < 2; r++) {
        EXPECT_EQ(t[r * 256 + 0], 0);
        EXPECT_EQ(t[r * 256 + 255], 255);
    }
}

// ---------------------------------------------------------------- Fresh

uint8_t ToByte(double v) { return v != v || v < 0 ? 0 : (v > 255 ? 255 : (uint8_t)(long)v); }

struct FreshBuild {
    std::vector<uint8_t> work = std::vector<uint8_t>(XFRESH_WORK_BYTES, 0);
    FreshBuild() { EXPECT_EQ(XFresh_BuildTables(work.data()), 0); }
    uint8_t Tone(int row, int j) const { return work[XFRESH_T1_OFFSET + row * 256 + j]; }
    const uint8_t* Texel(long offset, int i) const { return &work[offset + (size_t)i * 4]; }
    // The 32-bit entry of a texel from its four bytes, R the lowest.
    int64_t Entry(long offset, int i) const {
        const uint8_t* p = Texel(offset, i);
        return (int64_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
    }
    int64_t A(int k) const { return Entry(XFRESH_T2_OFFSET, k); }
    int64_t B(int k) const { return Entry(XFRESH_T2_OFFSET, 1025 + k); }
    int64_t C(int k) const { return Entry(XFRESH_T2_OFFSET, 2 * 1025 + k); }
    int64_t D(int k) const { return Entry(XFRESH_T2_OFFSET, 3 * 1025 + k); }
    int64_t E(int k) const { return Entry(XFRESH_T2_OFFSET, 4 * 1025 + k); }
    int64_t F(int j) const { return Entry(XFRESH_T3_OFFSET, j); }
    int64_t G(int j) const { return Entry(XFRESH_T4_OFFSET, j); }
};

TEST(FreshTables, LayoutOfTheWorkBuffer) {
    EXPECT_EQ(XFRESH_T2_OFFSET, 11 * 256);
    EXPECT_EQ(XFRESH_T3_OFFSET, 11 * 256 + 1025 * 5 * 4);
    EXPECT_EQ(XFRESH_T4_OFFSET, 11 * 256 + (1025 * 5 + 2050) * 4);
    EXPECT_EQ(XFRESH_WORK_BYTES, 11 * 256 + (1025 * 5 + 2050 + 400) * 4);
    EXPECT_NE(XFresh_BuildTables(nullptr), 0);
}

TEST(FreshTables, ToneRows) {
    FreshBuild f;
    // Row 0 is the brightness-and-contrast row of brightness 75, contrast 0.
    std::vector<uint8_t> bc(256, 0);
    ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(75, 0, bc.data()), 0);
    for (int j = 0; j < 256; j++) {
        const double jd = j;
        EXPECT_EQ(f.Tone(0, j), bc[j]) << "row 0, j=" << j;
        EXPECT_EQ(f.Tone(1, j), ToByte(pow(jd / 255, 1.0309278350515465) * 255)) << j;
        EXPECT_EQ(f.Tone(2, j), ToByte(pow(jd / 255, 0.97) * 255)) << j;
        EXPECT_EQ(f.Tone(3, j), j);
        const int lv = (int)floor(255.0 * j / 250.0) > 255 ? 255 : (int)floor(255.0 * j / 250.0);
        EXPECT_EQ(f.Tone(4, j), lv) << j;
        EXPECT_EQ(f.Tone(5, j), lv) << j;
        EXPECT_EQ(f.Tone(6, j), j);
        EXPECT_EQ(f.Tone(7, j), j < 128 ? ToByte(128 + (128 - jd) * (128 - jd) / 128) : j) << j;
        EXPECT_EQ(f.Tone(8, j), j < 128 ? ToByte(jd * jd / 128) : j) << j;
        EXPECT_EQ(f.Tone(9, j), j < 128 ? j : 255 - j) << j;
        EXPECT_EQ(f.Tone(10, j), 255 - j) << j;
    }
    // Anchors: the levels row reaches 255 at 250; row 7 starts clipped at 255.
    EXPECT_EQ(f.Tone(4, 250), 255);
    EXPECT_EQ(f.Tone(4, 249), 253);
    EXPECT_EQ(f.Tone(7, 0), 255);
    EXPECT_EQ(f.Tone(0, 0), 0);
    EXPECT_EQ(f.Tone(0, 255), 255);
}

TEST(FreshTables, EntriesOfTable2) {
    FreshBuild f;
    for (int k = 0; k <= 1024; k++) {
        const double s = k / 1024.0;
        EXPECT_EQ(f.A(k), (int64_t)trunc(pow((k + 56.32) / 1080.32, 2.4) * 1024)) << "A " << k;
        EXPECT_EQ(f.B(k), (int64_t)trunc(std::fma(pow(s, 5.0 / 12.0), 1080.32, -56.32)) + 60) << "B " << k;
        EXPECT_EQ(f.C(k), (int64_t)trunc(pow(s, 1.0 / 3.0) * 1024)) << "C " << k;
        EXPECT_EQ(f.D(k), (int64_t)trunc(std::fma((double)k, 7.787, 141.24))) << "D " << k;
        EXPECT_EQ(f.E(k), (int64_t)trunc(s * s * s * 1024)) << "E " << k;
    }
    // Anchors: row B starts at 4 and ends at 1083 (the fused 1080.32 - 56.32 falls below 1024);
    // the other rows end at 1024, row D starts at 141.
    EXPECT_EQ(f.B(0), 4);
    EXPECT_EQ(f.B(1024), 1083);
    EXPECT_EQ(f.A(0), 0);
    EXPECT_EQ(f.A(1024), 1024);
    EXPECT_EQ(f.C(1024), 1024);
    EXPECT_EQ(f.E(1024), 1024);
    EXPECT_EQ(f.D(0), 141);
    EXPECT_EQ(f.D(1024), 8115);
}

TEST(FreshTables, EntriesOfTables3And4) {
    FreshBuild f;
    for (int j = 0; j < 2048; j++) {
        const double q = (j - 1024) / 7.787;
        EXPECT_EQ(f.F(j), (int64_t)trunc(q - 18.138) + 200) << "F " << j;
    }
    EXPECT_EQ(f.F(0), 51);
    EXPECT_EQ(f.F(2047), 313);
    EXPECT_EQ(f.F(2048), 313);
    EXPECT_EQ(f.F(2049), 0);
    for (int j = 0; j < 400; j++) {
        // Integer division truncating toward zero (8000 - 40 j is negative above 200).
        const int num = 8000 - 40 * j;
        const int quot = num >= 0 ? num / 100 : -((-num) / 100);
        EXPECT_EQ(f.G(j), quot + j - 72) << "G " << j;
    }
    EXPECT_EQ(f.G(0), 8);
    EXPECT_EQ(f.G(200), 128);
    EXPECT_EQ(f.G(399), 248);
}

// Every entry lies in 0..65535: B and A of every texel are 0 and the shader's R + 256 G is the
// whole entry.
TEST(FreshTables, EntriesFitTwoBytes) {
    FreshBuild f;
    for (long off = XFRESH_T2_OFFSET; off < XFRESH_WORK_BYTES; off += 4) {
        const uint8_t* p = &f.work[off];
        ASSERT_EQ(p[2], 0) << "texel at byte " << off;
        ASSERT_EQ(p[3], 0) << "texel at byte " << off;
    }
}

}  // namespace
