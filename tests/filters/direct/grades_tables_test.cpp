// The table rows of Momento, RedGelb, SoftLight, T1VSCocam, TIce, VintageB, VintageC and Vivid,
// without GL: the anchors of their recipes, and each row rebuilt a second way (from the tested
// builders with other arguments, by the curve builder's own segment formula, in plain double
// precision or by floor division).
#include <math.h>
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "filters/common/table_checks.h"
#include "filters/direct/xdirectfilters.h"
#include "gltoolkit/xsundryutil.h"

namespace {

using namespace vyrtest::tables;

// Table memory set to 0xAB: an entry the recipe leaves unwritten shows.
std::vector<uint8_t> Build(PFN_XBuildTableRows fn, long rows, long work) { return BuildRows(fn, rows, work, 0xAB); }

// The int arguments are narrowed to unsigned char, so they must lie in 0..255. EXPECT_EQ does not
// stop the test: if the builder refuses, the caller goes on with whatever the table holds.
std::vector<uint8_t> Level(int inBlack, int inWhite, int outBlack, int outWhite, double gamma) {
    std::vector<uint8_t> t(256, 0);
    EXPECT_EQ(XSundryUtil_MCreateLevelTable((unsigned char)inBlack, (unsigned char)inWhite, (unsigned char)outBlack,
                                            (unsigned char)outWhite, t.data(), gamma),
              0);
    return t;
}

// The arguments go white, middle, black, each with one move for red, green and blue. They are
// taken by value because the builder gets non-const pointers. The 768 bytes are three planes of
// 256, red first, so they compare directly with three consecutive rows.
std::vector<uint8_t> Balance(std::vector<int> white, std::vector<int> middle, std::vector<int> black, unsigned mode) {
    std::vector<uint8_t> t(768, 0);
    EXPECT_EQ(XSundryUtil_MCreateColorBalanceTable(white.data(), middle.data(), black.data(), mode, t.data()), 0);
    return t;
}

// Cuts the fraction off instead of rounding: 113.9 gives 113. The clamp comes first, so the cast
// never sees a value outside 0..255.
uint8_t ToByte(double v) { return v < 0 ? 0 : (v > 255 ? 255 : (uint8_t)(long)v); }

// A curve row: its knots exactly, flat outside them, within one level of the double-precision
// spline (single-precision second derivatives), rising where the knots rise.
void ExpectCurveRow(const uint8_t* row, const std::vector<double>& xs, const std::vector<double>& ys,
                    const char* what) {
    // Each x is used as an index, so knots must be whole numbers in 0..255.
    for (size_t k = 0; k < xs.size(); k++) EXPECT_EQ(row[(int)xs[k]], (int)ys[k]) << what << " knot " << xs[k];
    for (int i = 0; i < 256; i++) {
        double v = NaturalSpline(xs, ys, i);
        v = v < 0 ? 0 : (v > 255 ? 255 : v);
        // The spline is floored because table entries are truncated. A value close to a whole
        // number can fall on either side of it in single precision, hence the tolerance of one
        // level.
        EXPECT_NEAR((double)row[i], floor(v), 1.0) << what << " entry " << i;
        if (i > 0) {
            // This holds only for curves that never dip between their knots; a row with falling
            // knots can't be checked with this helper.
            EXPECT_GE(row[i], row[i - 1]) << what << " rises, entry " << i;
        }
    }
}

// ---------------------------------------------------------------- Momento

TEST(DirectGradesTables, MomentoPowerAndLevelRows) {
    std::vector<uint8_t> t = Build(XMomento_BuildTableRows, XMOMENTO_TABLE_ROWS, 0);
    // pow(i / 255, e) x 255 is the levels builder's 0..255 -> 0..255 row with gamma e.
    const double gammas[3] = {0.985, 1.0471204188481675, 0.955};
    for (int r = 0; r < 3; r++) {
        std::vector<uint8_t> l = Level(0, 255, 0, 255, gammas[r]);
        EXPECT_EQ(0, memcmp(&t[r * 256], l.data(), 256)) << "row " << r;
        EXPECT_EQ(t[r * 256 + 255], 255);
    }
    // Input 0..178 maps onto 22..144: entry 0 sits on the output black, and from 178 on the input
    // is clipped to white, so the row stays at 144.
    std::vector<uint8_t> l3 = Level(0, 178, 22, 144, 0.43668124079704285);
    EXPECT_EQ(0, memcmp(&t[3 * 256], l3.data(), 256));
    EXPECT_EQ(t[3 * 256 + 0], 22);
    for (int i = 178; i < 256; i++) EXPECT_EQ(t[3 * 256 + i], 144) << "row 3 entry " << i;
}

// The tone curve rebuilt by the segment formula with its inner second derivative, which comes
// out of the single-precision solve as -0.008223213255405426.
TEST(DirectGradesTables, MomentoCurveRow) {
    std::vector<uint8_t> t = Build(XMomento_BuildTableRows, XMOMENTO_TABLE_ROWS, 0);
    const uint8_t* row = &t[4 * 256];
    const float xs[3] = {0, 110, 213}, ys[3] = {0, 155, 240};
    float h[2], s[2];
    for (int k = 0; k < 2; k++) {
        h[k] = xs[k + 1] - xs[k];
        s[k] = (ys[k + 1] - ys[k]) / h[k];
    }
    const float d1 = 6.0f * (s[1] - s[0]) / (xs[2] - xs[0]);
    // The outer second derivatives of a natural spline are 0, so with three knots one equation is
    // left, 2 x M[1] = d1. Here s is about 1.40909 and 0.82524, d1 is 6 x -0.58385 / 213 =
    // -0.016446, and half of that is the inner value.
    const float M[3] = {0.0f, d1 / 2.0f, 0.0f};
    // Compared exactly, not within a tolerance: the entries below are truncated, so a different
    // last bit here could move one of them by a level.
    EXPECT_EQ(M[1], -0.008223213255405426f);
    EXPECT_EQ(M[1], XMOMENTO_CURVE_INNER_M);
    for (int k = 0; k < 2; k++)
        for (int x = (int)xs[k]; x < (int)xs[k + 1]; x++) {
            const float tt = (float)(x - (int)xs[k]);
            // The slope at the left knot: the chord slope less the share of the two second
            // derivatives. In the first segment it is 1.40909 + 110 x 0.0082232 / 6 = 1.55985.
            const float b = fmaf(-(M[k] / 3.0f + M[k + 1] / 6.0f), h[k], s[k]);
            const float a = fmaf(b, tt, ys[k]);
            const float c = tt * (tt * (tt * (M[k + 1] - M[k]))) / (h[k] * 6.0f);
            // Keep the mix of float and double, the fused steps and the order of the sums, since
            // regrouping can change an entry next to a whole number. For x = 55, a is 85.79, the
            // square term is 0 because M[0] is 0, and c is -2.07, so v = 83.72 and the entry is
            // 83.
            double v = fma((double)tt, ((double)M[k] * 0.5) * tt, (double)a);
            v = v + c;
            EXPECT_EQ(row[x], ToByte(v)) << "entry " << x;
        }
    // Flat at 240 from 213 on: no channel leaves above 240 / 255.
    for (int x = 213; x < 256; x++) EXPECT_EQ(row[x], 240) << "entry " << x;
    // Checks the part before the last knot too: the spline must not overshoot 240 on its way
    // there.
    for (int x = 0; x < 256; x++) EXPECT_LE(row[x], 240);
    EXPECT_EQ(row[110], 155);
}

// ---------------------------------------------------------------- RedGelb

TEST(DirectGradesTables, RedGelbCurveRow) {
    std::vector<uint8_t> t = Build(XRedGelb_BuildTableRows, XREDGELB_TABLE_ROWS, 0);
    EXPECT_EQ(t[73], 66);
    EXPECT_EQ(t[197], 198);
    ExpectCurveRow(t.data(), {0, 73, 197, 255}, {0, 66, 198, 255}, "RedGelb");
}

TEST(DirectGradesTables, RedGelbCurveFunction) {
    const unsigned char xs[4] = {0, 73, 197, 255}, ys[4] = {0, 66, 198, 255};
    std::vector<uint8_t> own(256, 0), shared(256, 0);
    EXPECT_EQ(CXRedGelbRender::MCreateCurveTable(xs, ys, 4, own.data()), 0);
    EXPECT_EQ(XSundryUtil_MCreateCurveTable(xs, ys, 4, shared.data()), 0);
    EXPECT_EQ(own, shared) << "the same arithmetic as the shared builder";
    // Fewer than two points: 4; decreasing xs: -1; the table is left as it was.
    std::vector<uint8_t> untouched(256, 0x5A);
    EXPECT_EQ(CXRedGelbRender::MCreateCurveTable(xs, ys, 1, untouched.data()), 4);
    EXPECT_EQ(CXRedGelbRender::MCreateCurveTable(xs, ys, 0, untouched.data()), 4);
    const unsigned char down[3] = {0, 200, 100};
    // The third x, 100, is below the second, 200. All three refused calls share one buffer, so the
    // single comparison after them shows that none of them wrote to it.
    EXPECT_EQ(CXRedGelbRender::MCreateCurveTable(down, ys, 3, untouched.data()), -1);
    EXPECT_EQ(untouched, std::vector<uint8_t>(256, 0x5A));
    // Two points: the straight line.
    const unsigned char lx[2] = {0, 255}, ly[2] = {0, 255};
    // The buffer still holds the four-point curve, so an entry left unwritten would show, for
    // example 66 instead of 73 at entry 73.
    EXPECT_EQ(CXRedGelbRender::MCreateCurveTable(lx, ly, 2, own.data()), 0);
    for (int i = 0; i < 256; i++) EXPECT_EQ(own[i], i);
}

// ---------------------------------------------------------------- SoftLight

TEST(DirectGradesTables, SoftLightIsChalkBoardsCurve) {
    std::vector<uint8_t> t = Build(XSoftLight_BuildTableRows, XSOFTLIGHT_TABLE_ROWS, 0);
    std::vector<uint8_t> chalk = Build(XChalkBoard_BuildTableRows, 1, 0);
    // Vector equality compares the sizes as well, so both builds must also give the same number of
    // rows.
    EXPECT_EQ(t, chalk);
    EXPECT_EQ(t[255], 255);
    ExpectCurveRow(t.data(), {0, 68, 124, 175, 255}, {0, 48, 118, 199, 255}, "SoftLight");
}

// ---------------------------------------------------------------- T1VSCocam

TEST(DirectGradesTables, T1VSCocamCurveRows) {
    // The tests of this recipe share one layout: rows 0 to 3 are curves, 4 to 6 double levels, 7 a
    // single levels row and 8 to 10 the colour balance in red, green, blue order.
    std::vector<uint8_t> t = Build(XT1VSCocam_BuildTableRows, XT1VSCOCAM_TABLE_ROWS, XT1VSCOCAM_WORK_BYTES);
    ExpectCurveRow(&t[0], {0, 60, 144, 255}, {0, 65, 174, 255}, "row 0");
    ExpectCurveRow(&t[256], {0, 72, 173, 255}, {0, 52, 178, 255}, "row 1");
    ExpectCurveRow(&t[512], {0, 61, 149, 255}, {25, 55, 164, 255}, "row 2");
    ExpectCurveRow(&t[768], {14, 126, 255}, {0, 130, 255}, "row 3");
    for (int i = 0; i < 14; i++) EXPECT_EQ(t[768 + i], 0) << "row 3 entry " << i;
    for (int r = 0; r < 4; r++) EXPECT_EQ(t[r * 256 + 255], 255) << "row " << r;
}

// The double levels rows rebuilt from the levels builder alone: both levels steps, the mixed
// curve (25..246 onto 61..230, times 0.46) and the fixed second step (14..252 onto 45..250)
// are levels rows.
TEST(DirectGradesTables, T1VSCocamLevelsRows) {
    std::vector<uint8_t> t = Build(XT1VSCocam_BuildTableRows, XT1VSCOCAM_TABLE_ROWS, XT1VSCOCAM_WORK_BYTES);
    const std::vector<uint8_t> mix = Level(25, 246, 61, 230, 1.3157894736842106);
    const std::vector<uint8_t> fixed = Level(14, 252, 45, 250, 1.5873015873015872);
    EXPECT_EQ(61 * 0.46, 28.060000000000002);
    EXPECT_EQ(230 * 0.46, 105.80000000000001);
    struct Set {
        // Same order as the arguments of Level: input black and white, output black and white,
        // then the exponent.
        int b, w, ob, ow;
        double g;
    };
    const Set sets[3][2] = {{{0, 248, 0, 255, 0.9433962264150942}, {0, 255, 0, 255, 1.0526315789473684}},
                            {{0, 255, 25, 255, 1.0}, {16, 252, 5, 255, 1.0}},
                            {{0, 248, 10, 255, 1.0526315789473684}, {0, 251, 0, 255, 0.9523809523809523}}};
    for (int r = 0; r < 3; r++) {
        const std::vector<uint8_t> first = Level(sets[r][0].b, sets[r][0].w, sets[r][0].ob, sets[r][0].ow, sets[r][0].g);
        const std::vector<uint8_t> second = Level(sets[r][1].b, sets[r][1].w, sets[r][1].ob, sets[r][1].ow, sets[r][1].g);
        for (int i = 0; i < 256; i++) {
            // The mixed share is rounded once as a product, then fma adds i x 0.54 with one more
            // rounding before the cut. Entry 0 of row 5: first gives 25, mix gives 61, the sum
            // 28.06 becomes 28, second maps that to about 17.7, and fixed gives 45.
            const uint8_t v = ToByte(fma((double)i, 0.54, mix[first[i]] * 0.46));
            // The set's own second step comes before the fixed one; swapping these lookups gives
            // another row.
            EXPECT_EQ(t[(4 + r) * 256 + i], fixed[second[v]]) << "row " << 4 + r << " entry " << i;
        }
    }
    const std::vector<uint8_t> out = Level(0, 255, 0, 239, 0.8);
    EXPECT_EQ(0, memcmp(&t[7 * 256], out.data(), 256)) << "row 7";
}

// The three colour-balance rows are the shared builder's, mode 0, with the black end moved by
// (-1, 0, -3) and the middle by (1, -5, -4).
TEST(DirectGradesTables, T1VSCocamColourBalanceRows) {
    std::vector<uint8_t> t = Build(XT1VSCocam_BuildTableRows, XT1VSCOCAM_TABLE_ROWS, XT1VSCOCAM_WORK_BYTES);
    const std::vector<uint8_t> cb = Balance({0, 0, 0}, {1, -5, -4}, {-1, 0, -3}, 0);
    EXPECT_EQ(0, memcmp(&t[8 * 256], cb.data(), 768));
    std::vector<uint8_t> r(256), g(256), b(256);
    // This function takes no moves, only three separate output planes, so it must have the same
    // moves built in as the Balance call above.
    EXPECT_EQ(CXT1VSCocamRender::MCreateColorBalanceTable(r.data(), g.data(), b.data()), 0);
    EXPECT_EQ(0, memcmp(&t[8 * 256], r.data(), 256));
    EXPECT_EQ(0, memcmp(&t[9 * 256], g.data(), 256));
    EXPECT_EQ(0, memcmp(&t[10 * 256], b.data(), 256));
    EXPECT_EQ(CXT1VSCocamRender::MCreateColorBalanceTable(nullptr, g.data(), b.data()), 2);
    for (int i = 0; i < 3; i++) EXPECT_EQ(b[i], 0) << "blue's black end moved by 3";
}

TEST(DirectGradesTables, T1VSCocamLevelsFunctions) {
    // Whatever the first step gives below 14 becomes 45, above 251 becomes 250.
    for (int v = 0; v < 256; v++) {
        // With 0..255 onto 0..255 and exponent 1 the first step changes nothing, so this shows the
        // fixed second step alone.
        const unsigned char u = CXT1VSCocamRender::MCreateLevels((unsigned char)v, 0, 255, 0, 255, 1.0);
        if (v < 14) {
            EXPECT_EQ(u, 45) << v;
        }
        if (v > 251) {
            EXPECT_EQ(u, 250) << v;
        }
        // An output white of 10 keeps every first result below 14, so all inputs end at 45; an
        // output black of 252 in the next check keeps them above 251, so all end at 250.
        EXPECT_EQ(CXT1VSCocamRender::MCreateLevels((unsigned char)v, 0, 255, 0, 10, 1.0), 45) << v;
        EXPECT_EQ(CXT1VSCocamRender::MCreateLevels((unsigned char)v, 0, 255, 252, 255, 1.0), 250) << v;
    }
    // (119 / 238)^1.5873 x 205 + 45 = 113.2
    EXPECT_EQ(CXT1VSCocamRender::MCreateLevels(133, 0, 255, 0, 255, 1.0), 113);
    std::vector<uint8_t> row(256, 0);
    // The five numbers before the row are the first levels step, the five after it the second.
    // They are the middle pair of sets in T1VSCocamLevelsRows, which is why the result must equal
    // row 5.
    const unsigned char last = CXT1VSCocamRender::MCreateLevelsTable2(0, 255, 25, 255, 1.0, row.data(), 16, 252, 5,
                                                                      255, 1.0);
    EXPECT_EQ(last, row[255]) << "the last value written";
    std::vector<uint8_t> t = Build(XT1VSCocam_BuildTableRows, XT1VSCOCAM_TABLE_ROWS, XT1VSCOCAM_WORK_BYTES);
    EXPECT_EQ(0, memcmp(&t[5 * 256], row.data(), 256));
}

// ---------------------------------------------------------------- TIce

TEST(DirectGradesTables, TIceRows) {
    std::vector<uint8_t> t = Build(XTIce_BuildTableRows, XTICE_TABLE_ROWS, 0);
    ExpectCurveRow(&t[0], {0, 76, 129, 199, 255}, {0, 74, 139, 221, 255}, "row 0");
    EXPECT_EQ(t[255], 255);
    const float slope = 255.0f / 241.0f;
    EXPECT_EQ(slope, 1.0580913f);
    for (int j = 0; j < 256; j++) {
        if (j <= 240) {
            // Integer and float forms must agree. 255 and 241 share no factor, so for j in 1..240
            // the quotient is at least 1/241 away from a whole number and float rounding can't
            // cross it. Entry 240 is 61200 / 241 = 253.9, so 253, and the row then jumps to 255.
            EXPECT_EQ(t[256 + j], (255 * j) / 241) << "row 1 entry " << j;
            EXPECT_EQ(t[256 + j], (int)((float)j * slope)) << "row 1 entry " << j;
        } else {
            EXPECT_EQ(t[256 + j], 255) << "row 1 entry " << j;
        }
    }
}

// ---------------------------------------------------------------- VintageB

// Rebuilt in plain double: the level row, then the colour balance, whose only move is green's
// white end by 3 (pow(k / 252, 0.991) x 255 up to 252, 255 above).
TEST(DirectGradesTables, VintageBRows) {
    std::vector<uint8_t> t = Build(XVintageB_BuildTableRows, XVINTAGEB_TABLE_ROWS, XVINTAGEB_WORK_BYTES);
    for (int i = 0; i < 256; i++) {
        const int L = i == 255 ? 255 : ToByte(pow(i / 255.0, 0.9708738327026367) * 255.0);
        // The balance works on the levelled value L, not on i. L = 126 gives 0.5^0.991 x 255 =
        // 128.3, so 128. Above 252 the quotient would pass 1, so the branch holds the result at
        // 255.
        const int W = L <= 252 ? ToByte(pow(L / 252.0, 1.0 - 0.003 * 3) * 255.0) : 255;
        EXPECT_EQ(t[i], L) << "red entry " << i;
        EXPECT_EQ(t[256 + i], W) << "green entry " << i;
        EXPECT_EQ(t[512 + i], L) << "blue entry " << i;
    }
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[256 + 255], 255);
}

// ---------------------------------------------------------------- VintageC

// Rows 1 to 3 are the shared builder's colour balance in mode 1: the white end by (5, 4, 0)
// (255 k / 250, 255 k / 251), the black end by (-4, 0, -4) and the middle by (21, 0, 12), whose
// exponents are 0.937, 1 / 0.937 and 0.991.
TEST(DirectGradesTables, VintageCRows) {
    std::vector<uint8_t> t = Build(XVintageC_BuildTableRows, XVINTAGEC_TABLE_ROWS, XVINTAGEC_WORK_BYTES);
    const std::vector<uint8_t> l0 = Level(11, 240, 0, 255, 0.9090908765792847);
    EXPECT_EQ(0, memcmp(&t[0], l0.data(), 256));
    for (int i = 0; i <= 11; i++) EXPECT_EQ(t[i], 0) << "row 0 entry " << i;
    for (int i = 240; i < 256; i++) EXPECT_EQ(t[i], 255) << "row 0 entry " << i;
    const std::vector<uint8_t> cb = Balance({5, 4, 0}, {21, 0, 12}, {-4, 0, -4}, 1);
    EXPECT_EQ(0, memcmp(&t[256], cb.data(), 768));
    for (int i = 0; i < 256; i++) {
        // Red is rebuilt in the order white end, black end, middle, cutting to a whole number
        // after each step. Entry 100: 25500 / 250 = 102, then 255 x 98 / 251 gives 99, then (99 /
        // 255)^0.937 x 255 = 105.08, so 105. The cap is needed from 251 on, where the division
        // passes 255.
        const int w1 = (255 * i) / 250 > 255 ? 255 : (255 * i) / 250;
        // Values below 4 are set to 0 before the subtraction could turn negative; 255 still maps
        // to 255 x 251 / 251 = 255.
        const int b1 = w1 < 4 ? 0 : (255 * (w1 - 4)) / 251;
        EXPECT_EQ(t[256 + i], ToByte(pow(b1 / 255.0, 0.937) * 255.0)) << "red entry " << i;
    }
    ExpectCurveRow(&t[4 * 256], {0, 69, 203, 255}, {0, 49, 217, 255}, "row 4");
}

// ---------------------------------------------------------------- Vivid

TEST(DirectGradesTables, VividRows) {
    std::vector<uint8_t> t = Build(XVivid_BuildTableRows, XVIVID_TABLE_ROWS, 0);
    for (int j = 0; j < 256; j++) {
        // The ramp runs from 20 to 207, a span of 187: entry 100 is 255 x 80 / 187 = 109.1, so
        // 109. Row 1 runs from 48 to 215, a span of 167, and gives 79 there.
        const int r0 = j <= 19 ? 0 : (j >= 208 ? 255 : (int)floor(255.0 * (j - 20) / 187.0));
        const int r1 = j <= 47 ? 0 : (j >= 216 ? 255 : (int)floor(255.0 * (j - 48) / 167.0));
        EXPECT_EQ(t[j], r0) << "row 0 entry " << j;
        EXPECT_EQ(t[256 + j], r1) << "row 1 entry " << j;
        if (j <= 20) {
            EXPECT_EQ(t[j], 0);
        }
        // Reaches one entry into the ramp: at 207 the formula must give a full 255, where a slope
        // rounded slightly low would be cut to 254. The other end checks overlap the ramps in the
        // same way.
        if (j >= 207) {
            EXPECT_EQ(t[j], 255);
        }
        if (j <= 48) {
            EXPECT_EQ(t[256 + j], 0);
        }
        if (j >= 215) {
            EXPECT_EQ(t[256 + j], 255);
        }
    }
}

// ---------------------------------------------------------------- refusals

TEST(DirectGradesTables, RecipesRefuseNullRows) {
    const PFN_XBuildTableRows all[] = {XMomento_BuildTableRows, XRedGelb_BuildTableRows, XSoftLight_BuildTableRows,
                                       XT1VSCocam_BuildTableRows, XTIce_BuildTableRows, XVintageB_BuildTableRows,
                                       XVintageC_BuildTableRows, XVivid_BuildTableRows};
    std::vector<uint8_t> work(XT1VSCOCAM_WORK_BYTES, 0);
    // The work buffer is valid here, so the null rows pointer is the only reason to refuse. Just a
    // nonzero answer is required, not a particular code.
    for (PFN_XBuildTableRows fn : all) EXPECT_NE(fn(nullptr, work.data()), 0);
    // Eleven rows cover the highest row the tests read, row 10 of T1VSCocam.
    std::vector<uint8_t> rows(11 * 256, 0);
    // The recipes with a work buffer need it.
    EXPECT_NE(XT1VSCocam_BuildTableRows(rows.data(), nullptr), 0);
    EXPECT_NE(XVintageB_BuildTableRows(rows.data(), nullptr), 0);
    EXPECT_NE(XVintageC_BuildTableRows(rows.data(), nullptr), 0);
}

}  // namespace
