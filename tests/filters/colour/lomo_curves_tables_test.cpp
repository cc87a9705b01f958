// Tables of GoldenTime, Gorgeous, Lomo, Lomo3, LomoMagicSoft, Mono, N1Vs, N3vscocam, N3VsInit,
// Nature, NewColorBoots and Newfashion, without GL: the anchor values the filters are known by,
// and every row rebuilt a second way here, from the table builders (tested on their own) and
// the written formulas. Compared bit for bit.
#include <math.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "filters/colour/xcolourfilters.h"
#include "filters/common/filters_case_table.h"
#include "filters/common/table_checks.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

namespace {

using namespace vyrtest::tables;
typedef TableRows Rows;
typedef std::vector<uint8_t> Row;

// The template hands zeroed memory.
Rows Build(PFN_XBuildTableRows fn, long rows, long work) { return BuildRows(fn, rows, work); }

// Every computed entry passes through here before its cast to uint8_t, which would otherwise wrap:
// 256 would turn into 0 and -1 into 255.
long Clip(long v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// x >> n as the floor of the quotient.
long FloorDiv(int64_t x, int64_t d) { return (long)floor((double)x / (double)d); }

// Knots come as two parallel lists. The count is taken from xs alone, so ys must be at least as
// long. EXPECT is used because ASSERT needs a void function; after a failed build the caller still
// gets a 256-entry row to compare.
Row Curve(std::initializer_list<int> xs, std::initializer_list<int> ys) {
    std::vector<unsigned char> x(xs.begin(), xs.end()), y(ys.begin(), ys.end());
    Row out(256, 0);
    EXPECT_EQ(XSundryUtil_MCreateCurveTable(x.data(), y.data(), (int)x.size(), out.data()), 0);
    return out;
}
// Order of arguments: input black and white, output black and white, gamma. The first four are
// narrowed to a byte, so they must lie in 0..255. The gamma stays a double, which lets a caller
// hand in a single-precision quotient with its rounding kept.
Row Level(int ib, int iw, int ob, int ow, double g) {
    Row out(256, 0);
    XSundryUtil_MCreateLevelTable((unsigned char)ib, (unsigned char)iw, (unsigned char)ob, (unsigned char)ow,
                                  out.data(), g);
    return out;
}
Row BC(int b, int c) {
    Row out(256, 0);
    XSundryUtil_MCreateBrightnessContrastTable(b, c, out.data());
    return out;
}
// Red, green and blue rows of a colour balance.
std::vector<Row> Balance(std::initializer_list<int> w, std::initializer_list<int> m, std::initializer_list<int> b,
                         unsigned mode) {
    std::vector<int> W(w), M(m), Bk(b);
    std::vector<uint8_t> t(768, 0);
    EXPECT_EQ(XSundryUtil_MCreateColorBalanceTable(W.data(), M.data(), Bk.data(), mode, t.data()), 0);
    // The builder writes its three rows back to back, so entry 300 of t is entry 44 of the second
    // row. The slices are copies and outlive t.
    return {Row(t.begin(), t.begin() + 256), Row(t.begin() + 256, t.begin() + 512), Row(t.begin() + 512, t.end())};
}
Row Zero() { return Row(256, 0); }

// ---------------------------------------------------------------- list rows

TEST(LomoCurvesTables, ListRows) {
    struct Item {
        const char* name;
        unsigned long id;
        long variant;
    } items[] = {
        {"GoldenTime", 0x10000169, XSHELL_L}, {"Gorgeous", 0x10000173, XSHELL_L},
        {"Lomo", 0x10000017, XSHELL_L},       {"Lomo3", 0x10000186, XSHELL_L},
        {"LomoMagicSoft", 0x10000002, XSHELL_L}, {"Mono", 0x100001a7, XSHELL_L},
        {"N1Vs", 0x100001a0, XSHELL_L},       {"N3vscocam", 0x10000179, XSHELL_L},
        {"N3VsInit", 0x100001a4, XSHELL_L},   {"Nature", 0x10000164, XSHELL_L},
        {"NewColorBoots", 0x1000016b, XSHELL_L}, {"Newfashion", 0x10000155, XSHELL_F},
    };
    for (const Item& it : items) {
        const vyrtest::FilterCase* c = vyrtest::FindCase(it.name);
        // Fatal, because the lines below dereference c. The other checks are EXPECTs, so one wrong
        // field does not hide the rest of the list.
        ASSERT_NE(c, nullptr) << it.name;
        EXPECT_EQ(c->dwId, it.id) << it.name;
        EXPECT_EQ(c->lVariant, it.variant) << it.name;
        EXPECT_EQ(c->lTemplate, XRENDER_TEMPLATE_ProgramTable) << it.name;
        // Lomo3 is let off because its model also takes the effect and p2 blocks, which the
        // colour, coordinate and table signature of the other models has no room for.
        if (strcmp(it.name, "Lomo3") != 0) {
            EXPECT_NE(c->pfnModel, nullptr) << it.name << " has no CPU model";
        }
    }
}

// ---------------------------------------------------------------- anchors

TEST(LomoCurvesTables, LomoAnchors) {
    Rows r = Build(XLomo_BuildTableRows, XLOMO_TABLE_ROWS, XLOMO_WORK_BYTES);
    for (int row = 0; row < 3; row++) {
        // Entries 22, 23, 204 and 205 pin both places where the clamped line leaves 0 and reaches
        // 255; a slope or offset slightly off moves at least one of these edges.
        for (int j = 0; j <= 22; j++) EXPECT_EQ(At(r, row, j), 0) << "entries 0..22 are 0, entry " << j;
        EXPECT_EQ(At(r, row, 23), 1);
        EXPECT_EQ(At(r, row, 128), 148);
        EXPECT_EQ(At(r, row, 204), 254);
        for (int j = 205; j <= 255; j++) EXPECT_EQ(At(r, row, j), 255) << "entries 205..255 are 255, entry " << j;
    }
    // The black edge case: the shifted, half-saturated black (0.078125, 0.0976, 0.234375) reads
    // entries 20, 24 and 60, which hold 0, 2 and 53.
    EXPECT_EQ(At(r, 0, 20), 0);
    // The entry is floor(256 * c): 0.0976 * 256 = 24.98 gives 24, and 0.234375 * 256 gives 60.
    // Scaling by 255 would give 59 for the last one.
    EXPECT_EQ(At(r, 1, 24), 2);
    EXPECT_EQ(At(r, 2, 60), 53);
}

TEST(LomoCurvesTables, Lomo3AnchorsByMode) {
    Rows m0(768), m1(768), m2(768), m7(768);
    ASSERT_EQ(XLomo3_BuildTableRowsForMode(0, m0.data()), 0);
    ASSERT_EQ(XLomo3_BuildTableRowsForMode(1, m1.data()), 0);
    ASSERT_EQ(XLomo3_BuildTableRowsForMode(2, m2.data()), 0);
    ASSERT_EQ(XLomo3_BuildTableRowsForMode(7, m7.data()), 0);
    EXPECT_NE(XLomo3_BuildTableRowsForMode(0, nullptr), 0);
    const int at[4] = {0, 64, 128, 255};
    const int expect[3][4] = {{0, 51, 140, 240}, {2, 56, 154, 245}, {0, 27, 109, 248}};
    // Row 0, entry 64 by hand: the input is first raised to 84, then 1024 * 84 - 41574 + 410 * 20
    // = 52642, and 52642 / 1024 floors to 51.
    for (int row = 0; row < 3; row++)
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(At(m0, row, at[k]), expect[row][k]) << "mode 0 row " << row << " entry " << at[k];
    Rows lomo = Build(XLomo_BuildTableRows, XLOMO_TABLE_ROWS, 0);
    EXPECT_EQ(m1, lomo) << "mode 1 takes Lomo's rows";
    // ASSERT stops at the first wrong entry, so a broken identity does not print up to 768
    // failures.
    for (int row = 0; row < 3; row++)
        for (int j = 0; j < 256; j++) ASSERT_EQ(At(m2, row, j), j) << "mode 2 is the identity";
    EXPECT_EQ(m7, m0) << "an unknown mode takes the rows of mode 0";
    // The builder with the common recipe signature has no mode argument; it has to agree with an
    // explicit mode 0.
    Rows viaCase = Build(XLomo3_BuildTableRows, XLOMO3_TABLE_ROWS, 0);
    EXPECT_EQ(viaCase, m0);
}

TEST(LomoCurvesTables, LomoMagicSoftAnchors) {
    EXPECT_EQ(XLomoMagicSoft_SplineKnot(), 115);
    EXPECT_EQ(XLomoMagicSoft_Spline(115), 128);
    EXPECT_EQ(XLomoMagicSoft_Spline(116), 129);
    EXPECT_EQ(XLomoMagicSoft_Spline(0), 0);
    Rows r = Build(XLomoMagicSoft_BuildTableRows, XLOMOMAGICSOFT_TABLE_ROWS, 0);
    EXPECT_EQ(At(r, 0, 0), 0);
    // Input 0 does not stay black in this row. The second spline lifts it to 26, the two pulls
    // towards black give 24 and 19, the three powers 17, 15 and 16, the gain keeps 16, the mid
    // lift makes 17, and the last spline returns floor(7.03) = 7.
    EXPECT_EQ(At(r, 1, 0), 7);
}

TEST(LomoCurvesTables, ZeroRowsAndEnds) {
    Rows g = Build(XGoldenTime_BuildTableRows, XGOLDENTIME_TABLE_ROWS, XGOLDENTIME_WORK_BYTES);
    // The buffer arrives zeroed, so a row the recipe leaves alone equals Zero(). The check catches
    // a recipe that starts to write one row too far.
    ExpectRowEq(g, 4, Zero(), "GoldenTime row 4 stays zero");
    Rows n = Build(XNewColorBoots_BuildTableRows, XNEWCOLORBOOTS_TABLE_ROWS, XNEWCOLORBOOTS_WORK_BYTES);
    ExpectRowEq(n, 4, Zero(), "NewColorBoots row 4 stays zero");
    Rows i = Build(XN3VsInit_BuildTableRows, XN3VSINIT_TABLE_ROWS, XN3VSINIT_WORK_BYTES);
    ExpectRowEq(i, 4, Zero(), "N3VsInit row 4 stays zero");
    Rows na = Build(XNature_BuildTableRows, XNATURE_TABLE_ROWS, XNATURE_WORK_BYTES);
    EXPECT_EQ(At(na, 0, 0), 0) << "Nature row 0 starts at 0";
    EXPECT_EQ(At(na, 0, 255), 255) << "Nature row 0 ends at 255";
}

TEST(LomoCurvesTables, BlendAndOutputSteps) {
    EXPECT_EQ(XN1Vs_Blend(0), 0);
    // 67 percent of v plus 33 percent of 2v capped at 255, truncated: (6700 + 6600) / 100 = 133.
    // From 128 on the cap holds, so 128 gives (8576 + 8415) / 100 = 169.
    EXPECT_EQ(XN1Vs_Blend(100), 133);
    EXPECT_EQ(XN1Vs_Blend(128), 169);
    EXPECT_EQ(XN1Vs_Blend(255), 255);
    EXPECT_EQ(XN3vscocam_Blend(0), 0);
    EXPECT_EQ(XN3vscocam_Blend(128), 166);
    EXPECT_EQ(XN3vscocam_Blend(255), 255);
    // Each output step keeps 89 percent of v, and red and green add 11 percent of what exceeds a
    // threshold, rounded by + 50. Red at 255: (22695 + 11 * 239 + 50) / 100 = 253. Blue has no
    // second term and ends at 227.
    EXPECT_EQ(XN3vscocam_OutRed(255), 253);
    EXPECT_EQ(XN3vscocam_OutGreen(255), 240);
    EXPECT_EQ(XN3vscocam_OutBlue(255), 227);
    EXPECT_EQ(XN3vscocam_OutRed(0), 0);
    EXPECT_EQ(XN3vscocam_OutGreen(0), 0);
    EXPECT_EQ(XN3vscocam_OutBlue(0), 0);
}

TEST(LomoCurvesTables, MonoStoredCurves) {
    // Spot values of the two stored curves and their shape: both rise from (3, 0) to 255.
    EXPECT_EQ(g_XMono_StoredCurveA[0], 3);
    EXPECT_EQ(g_XMono_StoredCurveA[64], 54);
    EXPECT_EQ(g_XMono_StoredCurveA[128], 130);
    EXPECT_EQ(g_XMono_StoredCurveA[255], 255);
    EXPECT_EQ(g_XMono_StoredCurveB[0], 0);
    EXPECT_EQ(g_XMono_StoredCurveB[127], 127);
    EXPECT_EQ(g_XMono_StoredCurveB[128], 128);
    EXPECT_EQ(g_XMono_StoredCurveB[254], 254);
    EXPECT_EQ(g_XMono_StoredCurveB[255], 255);
    long sumA = 0, sumB = 0;
    for (int j = 0; j < 256; j++) {
        sumA += g_XMono_StoredCurveA[j];
        sumB += g_XMono_StoredCurveB[j];
        // Starts at 1 because each entry is compared with its predecessor; flat stretches are
        // allowed. This is the check that notices two unequal entries changing places, since a sum
        // does not depend on order.
        if (j > 0) {
            EXPECT_GE(g_XMono_StoredCurveA[j], g_XMono_StoredCurveA[j - 1]) << j;
            EXPECT_GE(g_XMono_StoredCurveB[j], g_XMono_StoredCurveB[j - 1]) << j;
        }
    }
    // Sums of the written values (a transposed or lost entry changes them).
    EXPECT_EQ(sumA, 33026);
    // 32640 is 255 * 256 / 2, the sum of the plain ramp 0..255, in keeping with the spot values of
    // curve B, which equal their index.
    EXPECT_EQ(sumB, 32640);
}

// ---------------------------------------------------------------- second builds

TEST(LomoCurvesTables, GoldenTimeRebuilt) {
    Rows r = Build(XGoldenTime_BuildTableRows, XGOLDENTIME_TABLE_ROWS, XGOLDENTIME_WORK_BYTES);
    ExpectRowEq(r, 0, BC(23, -33), "GoldenTime bc(23, -33)");
    std::vector<Row> cb = Balance({0, 0, 0}, {21, 2, -27}, {0, 0, 0}, 1);
    // Row 0 holds the brightness and contrast curve, so the balance rows start one further on.
    for (int c = 0; c < 3; c++) ExpectRowEq(r, 1 + c, cb[(size_t)c], "GoldenTime balance");
}

TEST(LomoCurvesTables, GorgeousRebuilt) {
    Rows r = Build(XGorgeous_BuildTableRows, XGORGEOUS_TABLE_ROWS, XGORGEOUS_WORK_BYTES);
    // The quotient is rounded to single precision first and only then widened. Dividing in double
    // gives a slightly different gamma, which can move an entry that lies close to a whole level,
    // and the comparison is exact.
    ExpectRowEq(r, 0, Level(26, 255, 0, 255, (double)(1.0f / 0.79f)), "Gorgeous level, gamma 1/0.79 in single");
    for (int j = 0; j < 26; j++) EXPECT_EQ(At(r, 0, j), 0) << "inBlack 26";
    Row bright(256, 0);
    ASSERT_EQ(XSundryUtil_MCreateBrightColorsTable(75, bright.data()), 0);
    ExpectRowEq(r, 1, bright, "Gorgeous bright(75)");
    std::vector<Row> cb = Balance({0, 0, 0}, {4, -21, 58}, {0, 0, 0}, 1);
    for (int c = 0; c < 3; c++) ExpectRowEq(r, 2 + c, cb[(size_t)c], "Gorgeous balance");
}

TEST(LomoCurvesTables, LomoAndLomo3Rebuilt) {
    Row lomo(256);
    // The expression reduces to (1434 * j - 31593) / 1024, a slope of about 1.4. At 22 the
    // numerator is -45, which clips to 0; at 23 it is 1389, which floors to 1; at 205 it is
    // 262377, which gives 256 and clips to 255.
    for (int j = 0; j < 256; j++) lomo[(size_t)j] = (uint8_t)Clip(FloorDiv(1434LL * (j + 255) - 397263, 1024));
    Rows r = Build(XLomo_BuildTableRows, XLOMO_TABLE_ROWS, 0);
    for (int row = 0; row < 3; row++) ExpectRowEq(r, row, lomo, "Lomo");

    // Lomo3 mode 0: the pieces written as sums of a line and a bend.
    auto piece = [](long x, long lo, long hi, long kHi) {
        // The absolute value bends the line at the middle of each half. Below 128 the slope is 614
        // / 1024 up to 64 and 1434 / 1024 after it. From 128 the sign is reversed, so the slope is
        // 1024 + kHi up to 192 and 1024 - kHi beyond.
        int64_t v = x < 128 ? 1024 * x + lo + 410 * std::labs(x - 64) : 1024 * x + hi - kHi * std::labs(x - 192);
        return Clip(FloorDiv(v, 1024));
    };
    Row e[3] = {Row(256), Row(256), Row(256)};
    for (int i = 0; i < 256; i++) {
        // The shift happens before the curve and saturates: rows 0 and 1 read 20 entries higher,
        // so inputs from 235 on share one value, while row 2 reads 10 lower, so inputs 0..10 do.
        long s = std::min(255, i + 20), t = std::max(0, i - 10);
        e[0][(size_t)i] = (uint8_t)piece(s, -41574, 10854, 410);
        e[1][(size_t)i] = (uint8_t)piece(s, -36454, 42189, 819);
        e[2][(size_t)i] = (uint8_t)piece(t, -31334, 47309, 819);
    }
    Rows m0(768);
    ASSERT_EQ(XLomo3_BuildTableRowsForMode(0, m0.data()), 0);
    for (int row = 0; row < 3; row++) ExpectRowEq(m0, row, e[row], "Lomo3 mode 0");
}

// LomoMagicSoft's spline against the curve builder through the same four points. The chain's
// spline truncates its coefficients to units of 2^-20 (the cubic one of the last segment from
// 2.506 to 2), which costs up to two levels towards 255 (it ends at 253); the builder follows
// the exact spline. So: equal at the first three knots, within two levels everywhere, never
// above the builder's value on the last segment.
TEST(LomoCurvesTables, LomoMagicSoftSplineAgainstCurveBuilder) {
    Row c = Curve({0, 115, 116, 255}, {0, 128, 129, 255});
    int worst = 0;
    for (int x = 0; x < 256; x++) {
        // The sign is kept for the one-sided check on the last segment; only the overall bound
        // uses the magnitude.
        long d = XLomoMagicSoft_Spline(x) - (long)c[(size_t)x];
        worst = std::max(worst, (int)std::labs(d));
        if (x > 116) {
            EXPECT_LE(d, 0) << x;
        }
    }
    EXPECT_LE(worst, 2);
    for (int x : {0, 115, 116}) EXPECT_EQ(XLomoMagicSoft_Spline(x), (long)c[(size_t)x]) << x;
    EXPECT_EQ(c[255], 255);
    // Against the builder's 255 this end is 2 levels low, so the bound of 2 above is fully used
    // and has no slack.
    EXPECT_EQ(XLomoMagicSoft_Spline(255), 253);
}

// The whole chain written again: shifts as floor divisions, the clamp as std::clamp.
TEST(LomoCurvesTables, LomoMagicSoftRebuilt) {
    // The spline constants are fixed point with 2^20 as one level, so 63 * M is level 63 and F
    // brings a sum back to a clipped whole level.
    const double M = 1048576.0;
    auto F = [&](double v) { return Clip((long)floor(v / M)); };
    // Pulls x towards black by (255 - x) * f / 32. The product is formed in float and cut to an
    // integer before the division: x = 220 with f = 0.2857143 gives about 10, then 10 / 32 = 0, so
    // 220 stays.
    auto q = [](long x, float f) { return x - FloorDiv((int64_t)((float)(255 - x) * f), 32); };
    // Each power ends in a truncation to a whole level, so nested calls must not be merged into
    // one exponent. For 19, the three exponents of Y give 17, 15 and 16 in turn, while their
    // product applied once gives 17.
    auto pw = [](long v, double e) {
        double r = pow(v / 255.0, e) * 255.0;
        return r <= 0 ? 0L : (r >= 255 ? 255L : (long)r);
    };
    Row e[3] = {Row(256), Row(256), Row(256)};
    for (long i = 0; i < 256; i++) {
        double p1;
        // Every later segment measures t from its own first input and starts at a whole level, 63
        // at input 54 and 202 at input 191. The same layout is used for all the splines below.
        if (i <= 53) p1 = 1238286.0 * i - 5.0 * i * i * i;
        else if (i <= 190) { double t = i - 54; p1 = 63 * M + 1193442 * t - 830 * t * t; }
        else { double t = i - 191; p1 = 202 * M + 918535 * t - 1176 * t * t + 6 * t * t * t; }
        long y1 = F(p1), y2;
        // Above 245 the value is held at 220. The last segment reaches 219 at 245, so the
        // change-over is a step of one level; the test must come first, or the final branch would
        // take these inputs.
        if (y1 > 245) y2 = 220;
        else if (y1 <= 63) y2 = F(26 * M + 456778.0 * y1 + 28.0 * y1 * y1 * y1);
        else if (y1 <= 193) { double t = y1 - 64; y2 = F(61 * M + 806762 * t + 5468 * t * t - 28 * t * t * t); }
        else { double t = y1 - 194; y2 = F(190 * M + 797099 * t - 5542 * t * t + 35 * t * t * t); }
        long A = Clip(q(y2, 0.2857143f));
        long B = Clip(FloorDiv(306 * y2 - 12872, 256));
        // With y2 fixed at 220 both results are constants: the pull is zero, so A stays 220, and B
        // is floor((67320 - 12872) / 256) = 212.
        if (y1 > 245) {
            EXPECT_EQ(A, 220) << i;
            EXPECT_EQ(B, 212) << i;
        }
        // From here the rows part: row 0 follows B through Fv and H, row 1 follows A through G,
        // and row 2 takes the spline of y2 scaled by 223 / 256.
        long Sp = XLomoMagicSoft_Spline(y2);
        long Fv = Clip(q(B, 1.4285715f)), G = Clip(q(A, 0.71428573f)), H = Clip(q(Fv, 0.71428573f));
        long I = Clip(FloorDiv(Sp * 223, 256));
        // The innermost power runs first. The gain 4228 / 4096 can pass the top (255 becomes 263),
        // hence the clip. The same gain applies to Y but not to Z.
        long X = Clip(FloorDiv(pw(pw(pw(H, 0.9729999899864197), 0.9668508768081665), 0.9708738327026367) * 4228, 4096));
        long Y = Clip(FloorDiv(pw(pw(pw(G, 1.0277491807937622), 1.0342856645584106), 0.9708738327026367) * 4228, 4096));
        long Z = pw(pw(pw(I, 1.0277491807937622), 0.9668508768081665), 1.0299999713897705);
        // A tent-shaped lift, zero at both ends and largest in the middle: 127 becomes 127 + 14 =
        // 141 and 128 becomes 142, while 0 and 255 stay.
        auto u = [](long v) { return Clip(v <= 127 ? v + FloorDiv(30 * v, 256) : v + FloorDiv(30 * (255 - v), 256)); };
        double x = (double)u(X), t;
        if (x <= 61) e[0][(size_t)i] = (uint8_t)F(394362 * x + 73 * x * x * x);
        else if (x <= 115) { t = x - 62; e[0][(size_t)i] = (uint8_t)F(40 * M + 1240777 * t + 13651 * t * t - 125 * t * t * t); }
        else { t = x - 116; e[0][(size_t)i] = (uint8_t)F(123 * M + 1616346 * t - 6696 * t * t + 16 * t * t * t); }
        x = (double)u(Y);
        // Lifted values up to 10 are crushed to 0 in this row only; the next segment then starts
        // from 0 at 11.
        if (x <= 10) e[1][(size_t)i] = 0;
        else if (x <= 67) { t = x - 11; e[1][(size_t)i] = (uint8_t)F(1227834 * t + t * t * t); }
        else if (x <= 186) { t = x - 68; e[1][(size_t)i] = (uint8_t)F(67 * M + 1241941 * t + 247 * t * t - 7 * t * t * t); }
        else { t = x - 187; e[1][(size_t)i] = (uint8_t)F(199 * M + 976045 * t - 2481 * t * t + 12 * t * t * t); }
        x = (double)u(Z);
        if (x <= 57) e[2][(size_t)i] = (uint8_t)F(1315395 * x - 14 * x * x * x);
        else if (x <= 191) { t = x - 58; e[2][(size_t)i] = (uint8_t)F(70 * M + 1165777 * t - 2579 * t * t + 7 * t * t * t); }
        else { t = x - 192; e[2][(size_t)i] = (uint8_t)F(191 * M + 854661 * t + 257 * t * t - t * t * t); }
    }
    Rows r = Build(XLomoMagicSoft_BuildTableRows, XLOMOMAGICSOFT_TABLE_ROWS, 0);
    for (int row = 0; row < 3; row++) ExpectRowEq(r, row, e[row], "LomoMagicSoft");
}

TEST(LomoCurvesTables, MonoRebuilt) {
    Row T0 = Curve({0, 47, 192, 255}, {0, 74, 205, 255});
    Row T1 = Curve({0, 135, 255}, {0, 128, 255});
    Row T2 = Curve({0, 128, 255}, {0, 142, 255});
    std::vector<Row> cb = Balance({3, 0, -10}, {0, 0, 12}, {-8, 0, 3}, 1);
    Row e[3] = {Row(256), Row(256), Row(256)};
    for (int j = 0; j < 256; j++) {
        // Read from the inside out: stored curve, middle curve, T0, then the balance row. Row 1
        // has no middle curve, and rows 1 and 2 both start from stored curve B. Byte entries keep
        // every index within 256.
        e[0][(size_t)j] = cb[0][T0[T1[g_XMono_StoredCurveA[j]]]];
        e[1][(size_t)j] = cb[1][T0[g_XMono_StoredCurveB[j]]];
        e[2][(size_t)j] = cb[2][T0[T2[g_XMono_StoredCurveB[j]]]];
    }
    Rows r = Build(XMono_BuildTableRows, XMONO_TABLE_ROWS, XMONO_WORK_BYTES);
    for (int row = 0; row < 3; row++) ExpectRowEq(r, row, e[row], "Mono");
}

// A composition T_1(T_2(...T_n(j))) of work rows, the outermost first.
Row Compose(std::initializer_list<const Row*> chain) {
    Row out(256);
    std::vector<const Row*> c(chain);
    for (int j = 0; j < 256; j++) {
        int v = j;
        // Walks from the last row to the first, so the rightmost argument sees the raw input.
        // Testing before the decrement lets the unsigned k visit 2, 1, 0 for three rows and stop
        // without wrapping; an empty chain would give the identity.
        for (size_t k = c.size(); k-- > 0;) v = (*c[k])[(size_t)v];
        out[(size_t)j] = (uint8_t)v;
    }
    return out;
}
// Takes a plain function pointer, so a lambda passed here must capture nothing.
Row Func(long (*f)(long)) {
    Row out(256);
    for (int j = 0; j < 256; j++) out[(size_t)j] = (uint8_t)Clip(f(j));
    return out;
}

TEST(LomoCurvesTables, N1VsRebuilt) {
    Row C1 = Curve({0, 51, 160, 255}, {0, 47, 175, 249}), C2 = Curve({0, 250}, {0, 255});
    Row C3 = Curve({0, 131, 255}, {0, 127, 255}), C4 = Curve({0, 73, 157, 243}, {0, 73, 167, 255});
    Row C5 = Curve({0, 95, 250}, {0, 92, 255}), C6 = Curve({4, 250}, {0, 255}), C7 = Curve({8, 255}, {0, 255});
    Row L1 = Level(0, 255, 5, 248, (double)(1.0f / 0.95f)), L2 = Level(10, 255, 0, 255, (double)(1.0f / 1.08f));
    Row L3 = Level(0, 255, 0, 255, (double)(1.0f / 1.02f)), L4 = Level(0, 255, 0, 255, (double)(1.0f / 1.15f));
    Row L5 = Level(0, 255, 5, 255, (double)(1.0f / 1.05f));
    // The last argument is 0 here, whereas the other balances in these tests pass 1.
    std::vector<Row> cb = Balance({-2, -4, -1}, {1, 0, 2}, {-2, -1, 1}, 0);
    // The same blend as XN1Vs_Blend, written out again so that the rebuilt rows do not depend on
    // the function under test.
    Row U(256);
    for (int v = 0; v < 256; v++) U[(size_t)v] = (uint8_t)((67 * v + 33 * std::min(2 * v, 255)) / 100);
    Rows r = Build(XN1Vs_BuildTableRows, XN1VS_TABLE_ROWS, XN1VS_WORK_BYTES);
    ExpectRowEq(r, 0, Compose({&C1, &L1, &L2}), "N1Vs row 0");
    ExpectRowEq(r, 1, Compose({&C1, &C2, &L1, &L3}), "N1Vs row 1");
    ExpectRowEq(r, 2, Compose({&C1, &C3, &L1, &L4}), "N1Vs row 2");
    // Rows 3 to 5 share the middle of their chain and differ in the first curve applied and in the
    // balance row that ends it.
    ExpectRowEq(r, 3, Compose({&cb[0], &L5, &U, &C4, &C5}), "N1Vs row 3");
    ExpectRowEq(r, 4, Compose({&cb[1], &L5, &U, &C4, &C6}), "N1Vs row 4");
    ExpectRowEq(r, 5, Compose({&cb[2], &L5, &U, &C4, &C7}), "N1Vs row 5");
}

// Curves and levels common to N3vscocam and N3VsInit, built anew for each object. A change here
// moves the expected rows of both tests; their C4 and B differ and therefore stay in the tests.
struct N3Pieces {
    Row L0 = Level(0, 255, 26, 234, (double)(1.0f / 0.83f)), L1 = Level(0, 245, 7, 245, (double)(1.0f / 0.75f));
    Row L2 = Level(0, 255, 0, 255, (double)(1.0f / 1.04f)), L3 = Level(20, 250, 0, 255, (double)(1.0f / 1.15f));
    Row C1 = Curve({0, 51, 143, 242}, {0, 44, 162, 255}), C2 = Curve({0, 95, 161, 250}, {0, 85, 165, 255});
    Row C3 = Curve({8, 125, 255}, {0, 122, 255}), C5 = Curve({0, 120, 255}, {0, 132, 255});
    Row C6 = Curve({0, 250}, {0, 255}), C7 = Curve({0, 255}, {7, 255});
    // Mixes 70 percent of v with 30 percent of a doubled and capped v, rounded by + 50: 128 gives
    // (8960 + 7650 + 50) / 100 = 166.
    Row D = Func([](long v) { return (70 * v + 30 * std::min(255L, FloorDiv(255 * v, 128)) + 50) / 100; });
    // The threshold test keeps the second term from going negative, so inputs below 16 are only
    // scaled to 89 percent.
    Row Fr = Func([](long v) { return (89 * v + (v >= 16 ? 11 * (v - 16) : 0) + 50) / 100; });
    Row Fg = Func([](long v) { return (89 * v + (v >= 137 ? 11 * (v - 137) : 0) + 50) / 100; });
    Row Fb = Func([](long v) { return (89 * v + 50) / 100; });
};

TEST(LomoCurvesTables, N3vscocamRebuilt) {
    N3Pieces p;
    // The gammas are the single-precision reciprocals of the written exponents.
    EXPECT_EQ((double)(1.0f / 0.83f), 1.2048193216323853);
    EXPECT_EQ((double)(1.0f / 0.75f), 1.3333333730697632);
    Row C4 = Curve({0, 55, 84, 160, 255}, {0, 61, 92, 175, 249}), B = BC(3, 0);
    Rows r = Build(XN3vscocam_BuildTableRows, XN3VSCOCAM_TABLE_ROWS, XN3VSCOCAM_WORK_BYTES);
    // The brightness row B sits between the blend D and the level L0. Since every step rounds to a
    // byte, moving it would change entries. Row 1 has no second curve after C1.
    ExpectRowEq(r, 0, Compose({&p.Fr, &p.C1, &p.C2, &p.D, &B, &p.L0, &p.L1, &C4, &p.C5}), "N3vscocam row 0");
    ExpectRowEq(r, 1, Compose({&p.Fg, &p.C1, &p.D, &B, &p.L0, &p.L2, &C4, &p.C6}), "N3vscocam row 1");
    ExpectRowEq(r, 2, Compose({&p.Fb, &p.C1, &p.C3, &p.D, &B, &p.L0, &p.L3, &C4, &p.C7}), "N3vscocam row 2");
}

TEST(LomoCurvesTables, N3VsInitRebuilt) {
    N3Pieces p;
    Row C4 = Curve({0, 51, 160, 255}, {0, 46, 175, 249}), C8 = Curve({0, 197, 255}, {0, 202, 255});
    Row L4 = Level(0, 255, 10, 255, 1.0), B = BC(-5, 10);
    Rows r = Build(XN3VsInit_BuildTableRows, XN3VSINIT_TABLE_ROWS, XN3VSINIT_WORK_BYTES);
    // The first three chains match N3vscocam's without its B step and with another C4. Here B
    // belongs to row 3, a separate chain.
    ExpectRowEq(r, 0, Compose({&p.Fr, &p.C1, &p.C2, &p.D, &p.L0, &p.L1, &C4, &p.C5}), "N3VsInit row 0");
    ExpectRowEq(r, 1, Compose({&p.Fg, &p.C1, &p.D, &p.L0, &p.L2, &C4, &p.C6}), "N3VsInit row 1");
    ExpectRowEq(r, 2, Compose({&p.Fb, &p.C1, &p.C3, &p.D, &p.L0, &p.L3, &C4, &p.C7}), "N3VsInit row 2");
    ExpectRowEq(r, 3, Compose({&B, &L4, &C8}), "N3VsInit row 3");
}

TEST(LomoCurvesTables, NatureRebuilt) {
    Rows r = Build(XNature_BuildTableRows, XNATURE_TABLE_ROWS, XNATURE_WORK_BYTES);
    // Row 0 is the builder's brightness 42 with contrast -32 (factor trunc(-0.32 * 0.006 * 2^20)
    // = -2013), computed in place with the second exponent written as 1.1008.
    ExpectRowEq(r, 0, BC(42, -32), "Nature row 0 against bc(42, -32)");
    Row g1(256), g3(256);
    for (int k = 0; k < 256; k++) {
        g1[(size_t)k] = (uint8_t)std::min(255.0, floor(pow(k / 255.0, 0.976) * 255));
        // The exponent is 1 / 0.976, so this row bends the opposite way to g1: entry 128 is 130 in
        // g1 and 125 here. It is not an exact inverse, as both truncate.
        g3[(size_t)k] = (uint8_t)std::min(255.0, floor(pow(k / 255.0, 1.0245901639344261) * 255));
    }
    ExpectRowEq(r, 1, g1, "Nature row 1");
    ExpectRowEq(r, 2, g1, "Nature row 2");
    ExpectRowEq(r, 3, g3, "Nature row 3");
}

TEST(LomoCurvesTables, NewColorBootsAndNewfashionRebuilt) {
    Rows n = Build(XNewColorBoots_BuildTableRows, XNEWCOLORBOOTS_TABLE_ROWS, XNEWCOLORBOOTS_WORK_BYTES);
    ExpectRowEq(n, 0, BC(29, 0), "NewColorBoots bc(29, 0)");
    std::vector<Row> cb = Balance({0, 0, 0}, {27, 0, 0}, {0, 0, 0}, 1);
    for (int c = 0; c < 3; c++) ExpectRowEq(n, 1 + c, cb[(size_t)c], "NewColorBoots balance");
    Rows f = Build(XNewfashion_BuildTableRows, XNEWFASHION_TABLE_ROWS, XNEWFASHION_WORK_BYTES);
    ExpectRowEq(f, 0, Curve({0, 210, 255}, {0, 235, 255}), "Newfashion curve");
}

TEST(LomoCurvesTables, RecipesRefuseNullAndAreDeterministic) {
    struct R {
        PFN_XBuildTableRows fn;
        long rows, work;
    } all[] = {
        {XGoldenTime_BuildTableRows, XGOLDENTIME_TABLE_ROWS, XGOLDENTIME_WORK_BYTES},
        {XGorgeous_BuildTableRows, XGORGEOUS_TABLE_ROWS, XGORGEOUS_WORK_BYTES},
        {XLomo_BuildTableRows, XLOMO_TABLE_ROWS, XLOMO_WORK_BYTES},
        {XLomo3_BuildTableRows, XLOMO3_TABLE_ROWS, 0},
        {XLomoMagicSoft_BuildTableRows, XLOMOMAGICSOFT_TABLE_ROWS, 0},
        {XMono_BuildTableRows, XMONO_TABLE_ROWS, XMONO_WORK_BYTES},
        {XN1Vs_BuildTableRows, XN1VS_TABLE_ROWS, XN1VS_WORK_BYTES},
        {XN3vscocam_BuildTableRows, XN3VSCOCAM_TABLE_ROWS, XN3VSCOCAM_WORK_BYTES},
        {XN3VsInit_BuildTableRows, XN3VSINIT_TABLE_ROWS, XN3VSINIT_WORK_BYTES},
        {XNature_BuildTableRows, XNATURE_TABLE_ROWS, XNATURE_WORK_BYTES},
        {XNewColorBoots_BuildTableRows, XNEWCOLORBOOTS_TABLE_ROWS, XNEWCOLORBOOTS_WORK_BYTES},
        {XNewfashion_BuildTableRows, XNEWFASHION_TABLE_ROWS, XNEWFASHION_WORK_BYTES},
    };
    for (const R& r : all) {
        // Any non-zero code counts as a refusal, so the recipes need not agree on an error number.
        EXPECT_NE(r.fn(nullptr, nullptr), 0);
        // Each side builds into its own buffer, so a result that depended on state left by an
        // earlier call would show up as a difference.
        EXPECT_EQ(Build(r.fn, r.rows, r.work), Build(r.fn, r.rows, r.work));
    }
}

}  // namespace
