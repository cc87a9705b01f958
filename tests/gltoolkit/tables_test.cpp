// The lookup-table builders against their own worked examples, against an independent oracle
// (bit for bit, on every argument set the filters use and on random recipes), against a
// double-precision spline, and on bad input.
//
// This file is also compiled with -mfma -ffp-contract=fast (target tables_fma_test): the tables
// must not change when the code around the builders fuses multiply-adds.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gltoolkit/table_cases.h"
#include "gltoolkit/tables_oracle.h"
#include "gltoolkit/xsundryutil.h"

namespace {

using oracle::Point;
using oracle::Row;
using oracle::Rows3;

// Tables are filled with this byte before a call, so entries that a builder leaves alone can be
// told apart from written ones.
constexpr uint8_t kSentinel = 0xA5;

// The fixture holds no data. It exists so that the processor check in SetUp runs before every
// test.
class Tables : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(VYR_TABLES_FMA_BUILD) && (defined(__x86_64__) || defined(__i386__))
        // On a processor without FMA the fused build would stop at an illegal instruction. A skip
        // in SetUp keeps the test body from running.
        if (!__builtin_cpu_supports("fma")) GTEST_SKIP() << "this processor has no FMA unit";
#endif
    }
};

// Returns an empty string when all N entries agree, so callers compare with "" and a failure
// prints the entry and both values. N comes from the expected array; actual must hold at least
// that many bytes.
template <size_t N>
std::string FirstDifference(const uint8_t* actual, const std::array<uint8_t, N>& expected) {
    for (size_t i = 0; i < N; i++) {
        if (actual[i] != expected[i]) {
            std::ostringstream s;
            // The bytes are converted to int because a stream would print uint8_t as a character.
            s << "first difference at entry " << i << ": builder " << int(actual[i]) << ", oracle "
              << int(expected[i]);
            return s.str();
        }
    }
    return "";
}

// Widens a case's parallel coordinate arrays into the points that the oracle and BuildCurve take.
std::vector<Point> Points(const tablecases::CurveCase& c) {
    std::vector<Point> p;
    for (int k = 0; k < c.count; k++) p.push_back({c.xs[k], c.ys[k]});
    return p;
}

// Builds one curve through the builder; false when it refuses.
bool BuildCurve(const std::vector<Point>& pts, uint8_t* table) {
    std::vector<uint8_t> xs, ys;
    for (const Point& p : pts) {
        // The builder takes bytes, so coordinates must lie in 0..255; anything else would wrap
        // here unnoticed.
        xs.push_back(static_cast<uint8_t>(p.x));
        ys.push_back(static_cast<uint8_t>(p.y));
    }
    // The return code 0 means success, and any other code is reported as a refusal.
    return XSundryUtil_MCreateCurveTable(xs.data(), ys.data(), static_cast<int>(pts.size()), table) == 0;
}

// Makes 2 to 12 points with distinct, rising xs and unconstrained ys, so steep segments and
// overshoot past 0 or 255 can occur.
std::vector<Point> RandomCurve(std::mt19937& rng) {
    std::uniform_int_distribution<int> count(2, 12), byte(0, 255);
    const int n = count(rng);
    std::vector<int> xs;
    // Duplicates are drawn again rather than dropped, which keeps the count at n. At most 12 of
    // 256 values are needed, so the loop ends quickly.
    while (static_cast<int>(xs.size()) < n) {
        const int x = byte(rng);
        bool seen = false;
        for (int v : xs) seen = seen || v == x;
        if (!seen) xs.push_back(x);
    }
    // The builder refuses xs that do not rise strictly. Sorting distinct values is enough to meet
    // that.
    std::sort(xs.begin(), xs.end());
    std::vector<Point> p;
    for (int x : xs) p.push_back({x, byte(rng)});
    return p;
}

// ------------------------------------------------------------------ worked examples

TEST_F(Tables, ClipTableClampsEveryIndex) {
    uint8_t t[768];
    XSundryUtil_CreateClipTable(t);
    EXPECT_EQ(t[0], 0);
    // Entry 300 stands for the value 300 - 256 = 44.
    EXPECT_EQ(t[300], 44);
    EXPECT_EQ(t[767], 255);
    EXPECT_EQ(FirstDifference(t, oracle::Clip()), "");
    XSundryUtil_CreateClipTable(nullptr);  // ignored
}

TEST_F(Tables, BrightnessContrastZeroIsNotIdentityBecauseOfTheFusedStep) {
    uint8_t t[256];
    ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(0, 0, t), 0);
    // The power step truncates. Where rounding leaves a result just under i the entry drops to i -
    // 1, and those indexes are collected here.
    std::vector<int> lower;
    for (int i = 0; i < 256; i++) {
        ASSERT_TRUE(t[i] == i || t[i] == i - 1) << "entry " << i << " = " << int(t[i]);
        if (t[i] == i - 1) lower.push_back(i);
    }
    // This has to be an ASSERT: the loop below reads six elements and needs the list to be that
    // long.
    ASSERT_EQ(lower.size(), 40u);
    const int first[] = {1, 2, 3, 9, 10, 11};
    for (int k = 0; k < 6; k++) EXPECT_EQ(lower[k], first[k]);
    EXPECT_EQ(t[1], 0);
    EXPECT_EQ(t[2], 1);
    EXPECT_EQ(t[3], 2);
}

TEST_F(Tables, BrightnessContrastContrastOnly) {
    // contrast 30 gives k = trunc(30 / 100 * 0.006 * 2^20) = 1887: the S-curve fixed at 0, 128, 255.
    uint8_t t[256];
    ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(0, 30, t), 0);
    // At 0, 128 and 255 one factor of the S-curve product is 0, so no contrast factor can move
    // these entries.
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[128], 128);
    EXPECT_EQ(t[255], 255);
    // u = 64: q = -64 * 64 = -4096; -4096 * 1887 >> 20 = floor(-7.37) = -8.
    EXPECT_EQ(t[64], 56);
    // u = 192: q = 64 * 63 = 4032; 4032 * 1887 >> 20 = 7.
    EXPECT_EQ(t[192], 199);
}

TEST_F(Tables, BrightnessExponentsMatchTheirWorkedValues) {
    // Classicalnostalgic hands the exponents for brightness -5 to its shader in single precision.
    double g1, g2;
    // |brightness| 5 lies in the first piece: g1 = 5 * 0.76 / 50 + 1 = 1.076 and g2 = 5 * 0.12 /
    // 50 + 1 = 1.012. Being negative, the brightness yields their reciprocals, 0.92937 and
    // 0.98814.
    oracle::BrightnessExponents(-5, &g1, &g2);
    EXPECT_FLOAT_EQ(static_cast<float>(g1), 0.9293681f);
    EXPECT_FLOAT_EQ(static_cast<float>(g2), 0.9881423f);
    // g1 is 1, 1.76, 2.7 and 4.5 at |brightness| 0, 50, 100 and 150.
    const int b[] = {0, 50, 100, 150};
    const double e1[] = {1.0, 1.76, 2.7, 4.5};
    for (int k = 0; k < 4; k++) {
        oracle::BrightnessExponents(b[k], &g1, &g2);
        // A small tolerance, because the sums and products of each piece may be off in the last
        // bits.
        EXPECT_NEAR(g1, e1[k], 1e-12) << b[k];
    }
    // The slope of the first g2 piece is the double 1.12 - 1.0, not 0.12.
    oracle::BrightnessExponents(50, &g1, &g2);
    EXPECT_EQ(g2, 50 * (1.12 - 1.0) / 50 + 1);
    // Subtracting 1.0 exposes the rounding error of the double nearest 1.12. Replacing the
    // difference by the literal 0.12 would therefore change the slope.
    EXPECT_NE(1.12 - 1.0, 0.12);
}

TEST_F(Tables, ColourBalanceAllZeroIsIdentityInBothModes) {
    const int z[3] = {0, 0, 0};
    // Mode 0 gets exponent 1 from each zero offset. Mode 1 gets it from a spread of 0, which sets
    // g and em to 1. Every stage then hands its input on.
    for (unsigned mode = 0; mode <= 1; mode++) {
        uint8_t t[768];
        ASSERT_EQ(XSundryUtil_MCreateColorBalanceTable(z, z, z, mode, t), 0);
        // The table holds three rows of 256, one per channel, so the identity restarts at entries
        // 256 and 512.
        for (int i = 0; i < 768; i++) ASSERT_EQ(t[i], i % 256) << "mode " << mode << " entry " << i;
    }
}

TEST_F(Tables, ColourBalanceWhiteEndRed100) {
    const int w[3] = {100, 0, 0}, z[3] = {0, 0, 0};
    uint8_t t[768];
    ASSERT_EQ(XSundryUtil_MCreateColorBalanceTable(w, z, z, 0, t), 0);
    // The white row divides by 255 - 100 = 155, so input 155 has ratio 1 and everything above it
    // is set to 255.
    for (int i = 155; i < 256; i++) EXPECT_EQ(t[i], 255) << i;
    // 154 / 155 to the power 0.7, times 255, is about 253.8, so the entry just below the limit is
    // still short of white.
    EXPECT_LT(t[154], 255);
    for (int i = 0; i < 256; i++) EXPECT_EQ(t[256 + i], i);  // green and blue untouched
}

TEST_F(Tables, ColourBalanceMiddleOffsetHalvedInDouble) {
    // At an odd omax with omid = (omax - 1) / 2, omid lies below omax / 2 in double but not below
    // the integer half: the lower branch of the middle exponent applies. Both branches meet near
    // 1 there, so the rows must equal the oracle's double reading at every odd spread.
    const int z[3] = {0, 0, 0};
    for (int omax = 1; omax <= 199; omax += 2) {
        // Offsets must stay in -100..100, so a spread above 100 has to start from -100: omax = 199
        // gives {-100, -1, 99}.
        const int base = omax > 100 ? -100 : 0;
        // For omax = 3 this is {0, 1, 3}: omid is 1, below 1.5 but equal to the integer half 3 /
        // 2.
        const int m[3] = {base, base + (omax - 1) / 2, base + omax};
        uint8_t t[768];
        ASSERT_EQ(XSundryUtil_MCreateColorBalanceTable(z, m, z, 1, t), 0);
        // ASSERT stops at the first spread that differs; the message names it.
        ASSERT_EQ(FirstDifference(t, oracle::ColourBalance(z, m, z, 1)), "") << "omax " << omax;
    }
}

TEST_F(Tables, CurveExamples) {
    struct Case {
        const char* what;
        std::vector<Point> pts;
    };
    const Case cases[] = {
        {"identity", {{0, 0}, {255, 255}}},
        {"inverse", {{0, 255}, {255, 0}}},
        {"identity through a middle point", {{0, 0}, {128, 128}, {255, 255}}},
    };
    // In the three-point case both chords have slope 1, so the second derivative at the middle is
    // 0 and the spline stays on the line.
    for (const Case& c : cases) {
        uint8_t t[256];
        ASSERT_TRUE(BuildCurve(c.pts, t)) << c.what;
        // Only the inverse case starts at y = 255, so the first y tells which row to expect.
        const bool inverse = c.pts[0].y == 255;
        for (int i = 0; i < 256; i++) ASSERT_EQ(t[i], inverse ? 255 - i : i) << c.what << " entry " << i;
    }
    // A first x of 16 repeats the first y below it; the last y repeats from the last x up.
    uint8_t t[256];
    ASSERT_TRUE(BuildCurve({{16, 40}, {100, 120}, {200, 230}}, t));
    // Entry 16 is included: at the first knot the distance t is 0 and the value is the knot's own
    // y.
    for (int i = 0; i <= 16; i++) EXPECT_EQ(t[i], 40) << i;
    for (int i = 200; i < 256; i++) EXPECT_EQ(t[i], 230) << i;
}

TEST_F(Tables, TwoPointCurveIsAStraightLine) {
    // The lines cover inner endpoints, a start at x = 0 and a slope above 1. All of them rise,
    // which the order check below relies on.
    const std::vector<Point> lines[] = {{{10, 20}, {200, 220}}, {{0, 7}, {255, 255}}, {{28, 0}, {241, 247}}};
    for (const auto& pts : lines) {
        uint8_t t[256];
        memset(t, kSentinel, sizeof t);
        ASSERT_TRUE(BuildCurve(pts, t));
        const double slope = double(pts[1].y - pts[0].y) / (pts[1].x - pts[0].x);
        for (int x = pts[0].x; x < pts[1].x; x++) {
            const double line = pts[0].y + slope * (x - pts[0].x);
            // Truncation can take off almost a whole step, so a distance of up to 1 is expected.
            EXPECT_LE(std::fabs(t[x] - line), 1.0) << "x " << x;
            // Skipping the first x avoids reading t[-1] for the line that starts at 0.
            if (x > pts[0].x) {
                EXPECT_GE(t[x], t[x - 1]) << "x " << x;
            }
        }
        // The endpoints must be exact: the first has distance 0 from its knot and the last is
        // copied from its y.
        EXPECT_EQ(t[pts[0].x], pts[0].y);
        EXPECT_EQ(t[pts[1].x], pts[1].y);
    }
}

TEST_F(Tables, LevelExamples) {
    uint8_t t[256];
    ASSERT_EQ(XSundryUtil_MCreateLevelTable(0, 255, 0, 255, t, 1.0), 0);
    // Full ranges with gamma 1 reduce the formula to i / 255 * 255, and no entry may lose a step
    // to truncation.
    for (int i = 0; i < 256; i++) ASSERT_EQ(t[i], i);
    ASSERT_EQ(XSundryUtil_MCreateLevelTable(26, 255, 9, 255, t, 1.0), 0);
    // Inputs below inBlack = 26 take outBlack = 9 directly, without going through the ramp.
    for (int i = 0; i < 26; i++) EXPECT_EQ(t[i], 9);
    // An inverted ramp.
    ASSERT_EQ(XSundryUtil_MCreateLevelTable(0, 255, 255, 0, t, 1.0), 0);
    // At input 0 the ratio is 0 and only outBlack remains; input 255 is not below inWhite and
    // takes outWhite.
    EXPECT_EQ(t[0], 255);
    EXPECT_EQ(t[255], 0);
    EXPECT_EQ(FirstDifference(t, oracle::Level(0, 255, 255, 0, 1.0)), "");
}

TEST_F(Tables, GradientMapBlackToWhiteIsIdentity) {
    // Each colour keeps red, green and blue in its low three bytes, red highest, within a 64-bit
    // element.
    const uint64_t colours[2] = {0x000000, 0xFFFFFF};
    const uint8_t positions[2] = {0, 255};
    uint8_t t[768];
    ASSERT_EQ(XSundryUtil_MCreateGradientMapTable(colours, positions, 2, t), 0);
    // Each channel is 0 + 255 * i / 255, which divides exactly, so the result is the identity in
    // all three rows.
    for (int i = 0; i < 768; i++) ASSERT_EQ(t[i], i % 256) << i;
}

TEST_F(Tables, GradientMapKeepsIdentityOutsideItsPositions) {
    const uint64_t colours[2] = {0xFF0000, 0x00FF00};
    const uint8_t positions[2] = {100, 150};
    uint8_t t[768];
    ASSERT_EQ(XSundryUtil_MCreateGradientMapTable(colours, positions, 2, t), 0);
    // 99 and 151 are the direct neighbours of the covered range, where an off-by-one in either
    // bound would show.
    for (int i : {0, 99, 151, 255})
        for (int c = 0; c < 3; c++) EXPECT_EQ(t[c * 256 + i], i) << c << " " << i;
    EXPECT_EQ(t[0 * 256 + 100], 255);
    EXPECT_EQ(t[1 * 256 + 150], 255);  // the last position gets its colour
    // Red runs from 255 down to 0, so the last position must show the end colour and not the
    // identity value 150.
    EXPECT_EQ(t[0 * 256 + 150], 0);
}

TEST_F(Tables, BrightColoursBelowLevelOneLeavesTheTable) {
    // The call reports success with 0 and still writes nothing, so a caller has to fill the table
    // itself for such levels.
    for (int level : {0, -1, -100}) {
        uint8_t t[256];
        memset(t, kSentinel, sizeof t);
        EXPECT_EQ(XSundryUtil_MCreateBrightColorsTable(level, t), 0);
        for (int i = 0; i < 256; i++) ASSERT_EQ(t[i], kSentinel) << level;
    }
}

// ------------------------------------------------------------------ the oracle, bit for bit

TEST_F(Tables, EveryFilterArgumentSetMatchesTheOracle) {
    // Counts the argument sets over all six builders for the check at the end.
    int compared = 0;
    for (const auto& c : tablecases::kCurves) {
        uint8_t t[256];
        // The prefill makes an entry that the builder skipped compare as the sentinel instead of
        // as leftover stack bytes.
        memset(t, kSentinel, sizeof t);
        ASSERT_EQ(XSundryUtil_MCreateCurveTable(c.xs, c.ys, c.count, t), 0) << c.user;
        Row expected;
        // The oracle must accept the points too; otherwise expected would hold no row to compare
        // with.
        ASSERT_TRUE(oracle::Curve(Points(c), &expected)) << c.user;
        EXPECT_EQ(FirstDifference(t, expected), "") << "curve " << c.user;
        compared++;
    }
    for (const auto& c : tablecases::kLevels) {
        uint8_t t[256];
        memset(t, kSentinel, sizeof t);
        // The builder takes gamma after the table pointer, while the oracle takes the same five
        // numbers without a break.
        ASSERT_EQ(XSundryUtil_MCreateLevelTable(c.inBlack, c.inWhite, c.outBlack, c.outWhite, t, c.gamma), 0);
        EXPECT_EQ(FirstDifference(t, oracle::Level(c.inBlack, c.inWhite, c.outBlack, c.outWhite, c.gamma)), "")
            << "level " << c.user;
        compared++;
    }
    for (const auto& c : tablecases::kBalances) {
        uint8_t t[768];
        memset(t, kSentinel, sizeof t);
        ASSERT_EQ(XSundryUtil_MCreateColorBalanceTable(c.white, c.middle, c.black, c.mode, t), 0) << c.user;
        EXPECT_EQ(FirstDifference(t, oracle::ColourBalance(c.white, c.middle, c.black, c.mode)), "")
            << "colour balance " << c.user;
        compared++;
    }
    for (const auto& c : tablecases::kBrightnessContrast) {
        uint8_t t[256];
        memset(t, kSentinel, sizeof t);
        ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(c.brightness, c.contrast, t), 0);
        EXPECT_EQ(FirstDifference(t, oracle::BrightnessContrast(c.brightness, c.contrast)), "")
            << "brightness-contrast " << c.user;
        compared++;
    }
    // A level below 1 would leave the sentinel in place and fail the comparison, so the listed
    // levels need to be 1 or more.
    for (int level : tablecases::kBrightLevels) {
        uint8_t t[256];
        memset(t, kSentinel, sizeof t);
        ASSERT_EQ(XSundryUtil_MCreateBrightColorsTable(level, t), 0);
        EXPECT_EQ(FirstDifference(t, oracle::BrightColours(level)), "") << "bright colours " << level;
        compared++;
    }
    for (const auto& c : tablecases::kGradients) {
        uint8_t t[768];
        memset(t, kSentinel, sizeof t);
        ASSERT_EQ(XSundryUtil_MCreateGradientMapTable(c.colours, c.positions, c.count, t), 0);
        // The oracle takes vectors and derives the count from them; the positions widen from the
        // case's element type to int.
        std::vector<uint64_t> colours(c.colours, c.colours + c.count);
        std::vector<int> positions(c.positions, c.positions + c.count);
        EXPECT_EQ(FirstDifference(t, oracle::GradientMap(colours, positions)), "") << "gradient " << c.user;
        compared++;
    }
    // A lower bound guards against case lists that become short or empty, with which the loops
    // above would pass without comparing much.
    EXPECT_GE(compared, 140);
}

TEST_F(Tables, RedGelbInnerSecondDerivative) {
    // RedGelb writes the single-precision second derivative of its inline spline as a constant.
    const std::vector<float> M = oracle::CurveSecondDerivatives({{0, 0}, {110, 155}, {213, 240}});
    // With three points the system has a single row, so M[1] is d / 2. Here d = 6 * (85 / 103 -
    // 155 / 110) / 213, about -0.016446. The comparison is exact because the constant is meant bit
    // for bit.
    EXPECT_EQ(M[1], -0.008223213255405426f);
    EXPECT_EQ(M[0], 0.0f);
    EXPECT_EQ(M[2], 0.0f);
}

TEST_F(Tables, RandomRecipesMatchTheOracle) {
    // The fixed seed makes a failing index repeatable. The engine's sequence is standardised, but
    // the distributions are up to the library, so another library may draw other recipes.
    std::mt19937 rng(20240611u);
    // pct stays inside the range that the colour balance accepts. wide goes past 100 to reach the
    // last piece of the brightness exponents. lvl starts at 1 because lower levels write no table.
    std::uniform_int_distribution<int> byte(0, 255), pct(-100, 100), wide(-150, 150), lvl(1, 200);
    std::uniform_real_distribution<double> gamma(0.3, 3.0);
    for (int n = 0; n < 1500; n++) {
        const std::vector<Point> pts = RandomCurve(rng);
        uint8_t t[256];
        ASSERT_TRUE(BuildCurve(pts, t));
        Row expected;
        ASSERT_TRUE(oracle::Curve(pts, &expected));
        ASSERT_EQ(FirstDifference(t, expected), "") << "random curve " << n;
    }
    for (int n = 0; n < 1000; n++) {
        int a = byte(rng), b = byte(rng);
        // Equal ends are skipped and falling ones swapped, so the ramp always has a width of at
        // least 1.
        if (a == b) continue;
        if (a > b) std::swap(a, b);
        // These two are not ordered, so inverted output ranges are covered as well.
        const int ob = byte(rng), ow = byte(rng);
        const double g = gamma(rng);
        uint8_t t[256];
        ASSERT_EQ(XSundryUtil_MCreateLevelTable(a, b, ob, ow, t, g), 0);
        ASSERT_EQ(FirstDifference(t, oracle::Level(a, b, ob, ow, g)), "") << "random level " << n;
    }
    for (int n = 0; n < 600; n++) {
        const int w[3] = {pct(rng), pct(rng), pct(rng)};
        const int m[3] = {pct(rng), pct(rng), pct(rng)};
        const int b[3] = {pct(rng), pct(rng), pct(rng)};
        // Modes alternate: even rounds use 0 and odd rounds use 1.
        const unsigned mode = static_cast<unsigned>(n & 1);
        uint8_t t[768];
        ASSERT_EQ(XSundryUtil_MCreateColorBalanceTable(w, m, b, mode, t), 0);
        ASSERT_EQ(FirstDifference(t, oracle::ColourBalance(w, m, b, mode)), "") << "random balance " << n;
    }
    for (int n = 0; n < 600; n++) {
        const int br = wide(rng), co = wide(rng);
        uint8_t t[256];
        ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(br, co, t), 0);
        ASSERT_EQ(FirstDifference(t, oracle::BrightnessContrast(br, co)), "") << br << ", " << co;
    }
    for (int n = 0; n < 200; n++) {
        const int level = lvl(rng);
        uint8_t t[256];
        ASSERT_EQ(XSundryUtil_MCreateBrightColorsTable(level, t), 0);
        ASSERT_EQ(FirstDifference(t, oracle::BrightColours(level)), "") << "bright " << level;
    }
    for (int n = 0; n < 300; n++) {
        // Counts run from 1 to 5. A single position has no segment and only colours its own entry.
        const int count = 1 + n % 5;
        std::vector<int> positions;
        std::vector<uint64_t> colours;
        std::vector<uint8_t> pos8;
        for (int k = 0; k < count; k++) {
            positions.push_back(byte(rng));
            // The mask keeps the three colour bytes and clears the top byte of the 32-bit draw.
            colours.push_back(static_cast<uint64_t>(rng()) & 0xFFFFFFu);
        }
        // Every third recipe keeps its drawn order, and positions may repeat in any of them. Both
        // sides must then agree on which pair covers an entry.
        if (n % 3 != 0) std::sort(positions.begin(), positions.end());  // also unordered positions
        for (int p : positions) pos8.push_back(static_cast<uint8_t>(p));
        uint8_t t[768];
        ASSERT_EQ(XSundryUtil_MCreateGradientMapTable(colours.data(), pos8.data(), count, t), 0);
        ASSERT_EQ(FirstDifference(t, oracle::GradientMap(colours, positions)), "") << "gradient " << n;
    }
}

TEST_F(Tables, ExtremeBrightnessContrastStaysDefined) {
    // Out of range the contrast factor is held to 32 bits and the products are 64-bit.
    const int values[][2] = {{0, 2147483647}, {0, -2147483647 - 1}, {500, 100000}, {-500, -100000},
                             {2147483647, 0}, {-2147483647 - 1, 7}};
    // Contrast 2147483647 scales to about 1.35e11 and is cut to 2147483647 in the oracle, while
    // 100000 scales to about 6.29 million and passes unchanged. The smallest int is written as a
    // difference because 2147483648 does not fit an int literal.
    for (const auto& v : values) {
        uint8_t t[256];
        ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(v[0], v[1], t), 0);
        EXPECT_EQ(FirstDifference(t, oracle::BrightnessContrast(v[0], v[1])), "") << v[0] << ", " << v[1];
    }
}

TEST_F(Tables, BuildersHoldNoStateAcrossThreads) {
    // Eight threads build every filter curve and colour balance at once; each must get the
    // tables a lone call gets.
    std::vector<Row> curves;
    // The reference tables are built before any thread starts, and afterwards the threads only
    // read them.
    for (const auto& c : tablecases::kCurves) {
        Row r;
        ASSERT_EQ(XSundryUtil_MCreateCurveTable(c.xs, c.ys, c.count, r.data()), 0);
        curves.push_back(r);
    }
    std::vector<Rows3> balances;
    for (const auto& c : tablecases::kBalances) {
        Rows3 r;
        ASSERT_EQ(XSundryUtil_MCreateColorBalanceTable(c.white, c.middle, c.black, c.mode, r.data()), 0);
        balances.push_back(r);
    }
    // Each thread counts in its own element, so the counters need no lock.
    int failures[8] = {0};
    std::vector<std::thread> threads;
    for (int n = 0; n < 8; n++) {
        // n is captured by value because the loop variable changes while the thread runs;
        // everything else is shared by reference.
        threads.emplace_back([&, n] {
            // Repeated rounds make it likelier that the threads overlap inside the builders.
            for (int round = 0; round < 20; round++) {
                size_t k = 0;
                for (const auto& c : tablecases::kCurves) {
                    Row r;
                    // Mismatches are counted rather than asserted here, and the main thread checks
                    // the counts after joining.
                    if (XSundryUtil_MCreateCurveTable(c.xs, c.ys, c.count, r.data()) != 0 || r != curves[k]) failures[n]++;
                    k++;
                }
                // k follows the case list, so it must restart before the second list to index
                // balances correctly.
                k = 0;
                for (const auto& c : tablecases::kBalances) {
                    Rows3 r;
                    if (XSundryUtil_MCreateColorBalanceTable(c.white, c.middle, c.black, c.mode, r.data()) != 0 ||
                        r != balances[k])
                        failures[n]++;
                    k++;
                }
            }
        });
    }
    // Joining comes before the counters are read and before the captured locals go out of scope.
    for (auto& t : threads) t.join();
    for (int n = 0; n < 8; n++) EXPECT_EQ(failures[n], 0) << "thread " << n;
}

// ------------------------------------------------------------------ spline property

TEST_F(Tables, CurveRowsStayWithinOneOfADoubleSpline) {
    // The filters' curves within 1 (the truncation); random ones, some with steep segments where
    // single precision drifts by a few 1e-5, within 1 + 1e-3.
    std::vector<std::vector<Point>> curves;
    for (const auto& c : tablecases::kCurves) curves.push_back(Points(c));
    // The filter curves come first in the list, so an index below this number selects the stricter
    // tolerance.
    const size_t filterCurves = curves.size();
    std::mt19937 rng(77u);
    for (int n = 0; n < 500; n++) curves.push_back(RandomCurve(rng));
    for (size_t n = 0; n < curves.size(); n++) {
        uint8_t t[256];
        ASSERT_TRUE(BuildCurve(curves[n], t));
        for (int x = 0; x < 256; x++) {
            double f = oracle::SplineDouble(curves[n], x);
            // A spline can overshoot between its points. The table holds bytes, so the reference
            // is clamped to 0..255 before comparing.
            f = f < 0 ? 0 : (f > 255 ? 255 : f);
            const double tolerance = n < filterCurves ? 1.0 : 1.001;
            ASSERT_LE(std::fabs(t[x] - f), tolerance) << "curve " << n << " x " << x << " spline " << f;
        }
    }
}

// ------------------------------------------------------------------ bad input

TEST_F(Tables, BadInputGetsItsCodeAndLeavesTheTable) {
    // Static data, so that the capture-free calls below can name it.
    static const uint8_t sx[] = {0, 100, 200}, sy[] = {0, 120, 255};
    // One set falls and one repeats a value, both at the last point, so a check that looked only
    // at the first pair would miss them.
    static const uint8_t sdown[] = {0, 120, 100}, sequal[] = {0, 100, 100};
    // Each triple has a single channel just outside -100..100, in different places, so every
    // channel needs checking and not only the first.
    static const int sz[3] = {0, 0, 0}, shi[3] = {0, 101, 0}, slo[3] = {-101, 0, 0};
    static const uint64_t scol[2] = {0, 0xFFFFFF};
    static const uint8_t spos[2] = {0, 255};
    struct Case {
        const char* what;
        long expected;
        long (*call)(uint8_t* t);
        // Set for cases that pass a null table. They never receive the prefilled buffer, so
        // inspecting it would prove nothing.
        bool nullTable;
    };
    // Each case calls the builder with a table prefilled with the sentinel.
    const Case cases[] = {
        {"curve with one point", -1, [](uint8_t* t) { return XSundryUtil_MCreateCurveTable(sx, sy, 1, t); }, false},
        {"curve with no points", -1, [](uint8_t* t) { return XSundryUtil_MCreateCurveTable(sx, sy, 0, t); }, false},
        {"curve with falling xs", -1, [](uint8_t* t) { return XSundryUtil_MCreateCurveTable(sdown, sy, 3, t); }, false},
        {"curve with equal xs", -1, [](uint8_t* t) { return XSundryUtil_MCreateCurveTable(sequal, sy, 3, t); }, false},
        {"curve with null xs", -1, [](uint8_t* t) { return XSundryUtil_MCreateCurveTable(nullptr, sy, 3, t); }, false},
        {"curve with null ys", -1, [](uint8_t* t) { return XSundryUtil_MCreateCurveTable(sx, nullptr, 3, t); }, false},
        {"curve with null table", -1, [](uint8_t*) { return XSundryUtil_MCreateCurveTable(sx, sy, 3, nullptr); }, true},
        {"balance mode 2", 2, [](uint8_t* t) { return XSundryUtil_MCreateColorBalanceTable(sz, sz, sz, 2, t); }, false},
        {"balance white 101", 2, [](uint8_t* t) { return XSundryUtil_MCreateColorBalanceTable(shi, sz, sz, 0, t); }, false},
        {"balance middle 101", 2, [](uint8_t* t) { return XSundryUtil_MCreateColorBalanceTable(sz, shi, sz, 1, t); }, false},
        {"balance black 101", 2, [](uint8_t* t) { return XSundryUtil_MCreateColorBalanceTable(sz, sz, shi, 0, t); }, false},
        {"balance white -101", 2, [](uint8_t* t) { return XSundryUtil_MCreateColorBalanceTable(slo, sz, sz, 1, t); }, false},
        {"balance null triple", 2, [](uint8_t* t) { return XSundryUtil_MCreateColorBalanceTable(sz, nullptr, sz, 0, t); }, false},
        {"balance null table", 2, [](uint8_t*) { return XSundryUtil_MCreateColorBalanceTable(sz, sz, sz, 0, nullptr); }, true},
        {"brightness-contrast null table", -1, [](uint8_t*) { return XSundryUtil_MCreateBrightnessContrastTable(0, 0, nullptr); }, true},
        {"bright colours null table", -1, [](uint8_t*) { return XSundryUtil_MCreateBrightColorsTable(10, nullptr); }, true},
        {"level null table", -1, [](uint8_t*) { return XSundryUtil_MCreateLevelTable(0, 255, 0, 255, nullptr, 1.0); }, true},
        {"gradient count 0", -1, [](uint8_t* t) { return XSundryUtil_MCreateGradientMapTable(scol, spos, 0, t); }, false},
        {"gradient count -3", -1, [](uint8_t* t) { return XSundryUtil_MCreateGradientMapTable(scol, spos, -3, t); }, false},
        {"gradient null colours", -1, [](uint8_t* t) { return XSundryUtil_MCreateGradientMapTable(nullptr, spos, 2, t); }, false},
        {"gradient null positions", -1, [](uint8_t* t) { return XSundryUtil_MCreateGradientMapTable(scol, nullptr, 2, t); }, false},
        {"gradient null table", -1, [](uint8_t*) { return XSundryUtil_MCreateGradientMapTable(scol, spos, 2, nullptr); }, true},
    };
    for (const Case& c : cases) {
        // Large enough for the three-row builders; the one-row builders get the same buffer.
        uint8_t t[768];
        memset(t, kSentinel, sizeof t);
        EXPECT_EQ(c.call(t), c.expected) << c.what;
        if (c.nullTable) continue;
        // All 768 entries are checked, so a partial write before the refusal is caught as well.
        for (int i = 0; i < 768; i++) ASSERT_EQ(t[i], kSentinel) << c.what << ": entry " << i << " written";
    }
}

TEST_F(Tables, GradientCountZeroReadsNothingBeforeItsArrays) {
    // Heap arrays of one element: a read before them is caught by AddressSanitizer.
    uint64_t* colours = static_cast<uint64_t*>(malloc(sizeof(uint64_t)));
    // One byte, matching the single position, so that any read beyond it also leaves the
    // allocation.
    uint8_t* positions = static_cast<uint8_t*>(malloc(1));
    colours[0] = 0x123456;
    positions[0] = 7;
    uint8_t t[768];
    EXPECT_EQ(XSundryUtil_MCreateGradientMapTable(colours, positions, 0, t), -1);
    // With one position there is no pair to blend, and only entry 7 changes, taking the colour
    // itself.
    EXPECT_EQ(XSundryUtil_MCreateGradientMapTable(colours, positions, 1, t), 0);
    // The colour's bytes go to the three rows from the highest down: 0x12 to red, 0x34 to green,
    // 0x56 to blue.
    EXPECT_EQ(t[7], 0x12);
    EXPECT_EQ(t[256 + 7], 0x34);
    EXPECT_EQ(t[512 + 7], 0x56);
    // The entry next to the position keeps its identity value.
    EXPECT_EQ(t[8], 8);
    free(colours);
    free(positions);
}

}  // namespace
