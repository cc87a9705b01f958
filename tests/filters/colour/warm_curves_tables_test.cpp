// The tables of NewWarmColor, NewWarmColorModified, NewWarmColorModified2, SmallFresh, Suny and
// T01Modified without GL: the anchor values they are known by, and every row rebuilt a second
// way, here in the test, from the lookup-table builders (tested on their own) and the written
// formulas. Compared bit for bit.
#include <math.h>
#include <string.h>

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "filters/colour/warm_curves_models.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filters_case_table.h"
#include "filters/common/table_checks.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

namespace {

using namespace vyrtest::tables;
typedef TableRows Rows;

// Each call runs the recipe again into rows of its own, so a test can hold the rows of two filters
// side by side, as the NewWarmColorModified2 test does.
Rows Build(PFN_XBuildTableRows fn, long rows, long work) { return BuildRows(fn, rows, work); }
Rows NewWarmColor() { return Build(XNewWarmColor_BuildTableRows, XNEWWARMCOLOR_TABLE_ROWS, 0); }
Rows NewWarmColorModified2() {
    return Build(XNewWarmColorModified2_BuildTableRows, XNEWWARMCOLORMODIFIED2_TABLE_ROWS,
                 XNEWWARMCOLORMODIFIED2_WORK_BYTES);
}
Rows SmallFresh() { return Build(XSmallFresh_BuildTableRows, XSMALLFRESH_TABLE_ROWS, XSMALLFRESH_WORK_BYTES); }
Rows Suny() { return Build(XSuny_BuildTableRows, XSUNY_TABLE_ROWS, 0); }
Rows T01Modified() { return Build(XT01Modified_BuildTableRows, XT01MODIFIED_TABLE_ROWS, XT01MODIFIED_WORK_BYTES); }

// A failed ASSERT returns only from this helper, not from the test that called it: the test goes
// on with out as it was, and row comparisons may then fail as well. The same holds for Balance and
// Bc. Note that out comes before g in the builder's call.
void Level(int ib, int iw, int ob, int ow, double g, uint8_t* out) {
    ASSERT_EQ(XSundryUtil_MCreateLevelTable((unsigned char)ib, (unsigned char)iw, (unsigned char)ob,
                                            (unsigned char)ow, out, g),
              0);
}
// pw(v, e) = clip(trunc(pow(v / 255, e) * 255)) is the level row (0, 255, 0, 255, e).
void Gamma(double e, uint8_t* out) { Level(0, 255, 0, 255, e, out); }
// The builder fills three rows of 256 bytes, one per channel, so channel c at value v is out768[c
// * 256 + v].
void Balance(std::initializer_list<int> white, std::initializer_list<int> middle, std::initializer_list<int> black,
             uint8_t* out768) {
    std::vector<int> w(white), m(middle), b(black);
    ASSERT_EQ(XSundryUtil_MCreateColorBalanceTable(w.data(), m.data(), b.data(), 1, out768), 0);
}
void Bc(int brightness, int contrast, uint8_t* out) {
    ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(brightness, contrast, out), 0);
}

// ---------------------------------------------------------------- anchors

struct Anchor {
    const char* filter;
    int row, entry, value;
    const char* why;
};

TEST(WarmCurvesTables, AnchorValues) {
    const Rows nwc = NewWarmColor(), suny = Suny();
    const Anchor rows[] = {
        {"NewWarmColor", 0, 0, 0, "the brightening row maps 0 to 0"},
        {"NewWarmColor", 0, 255, 255, "the brightening row maps 255 to 255"},
        {"NewWarmColor", 1, 0, 0, "gamma rows map 0 to 0"},
        {"NewWarmColor", 1, 255, 255, "gamma rows map 255 to 255"},
        {"NewWarmColor", 2, 0, 0, "gamma rows map 0 to 0"},
        {"NewWarmColor", 2, 255, 255, "gamma rows map 255 to 255"},
        {"NewWarmColor", 3, 0, 0, "gamma rows map 0 to 0"},
        {"NewWarmColor", 3, 255, 255, "gamma rows map 255 to 255"},
        {"Suny", 3, 0, 0, "every grey-indexed row maps 0 to 0 (A[0] = R[0] = 0)"},
        {"Suny", 770, 0, 0, "every grey-indexed row maps 0 to 0"},
        {"Suny", 770, 255, 255, "every grey-indexed row maps 255 to 255 (A[255] = R[255] = 0)"},
    };
    // Any name but "Suny" selects the NewWarmColor rows, so an anchor for a third filter needs its
    // own case here.
    for (const Anchor& a : rows) {
        const Rows& r = strcmp(a.filter, "Suny") == 0 ? suny : nwc;
        EXPECT_EQ((int)At(r, a.row, a.entry), a.value) << a.filter << " row " << a.row << " entry " << a.entry
                                                       << ": " << a.why;
    }
    // The brightening row lifts the middle.
    EXPECT_GT(At(nwc, 0, 128), 128);
}

// The end knots matter as much as the inner ones: channel 0 starts at 30 and ends at 226, and
// channel 2 is already flat at 217 from 235 to 255, so these curves do not all keep black and
// white in place.
TEST(WarmCurvesTables, SunyBaseCurvesRunThroughTheirKnots) {
    struct Knot {
        long channel, i, value;
    } knots[] = {
        {0, 0, 30},  {0, 70, 99},  {0, 164, 193}, {0, 255, 226}, {1, 0, 0},   {1, 58, 64},
        {1, 183, 186}, {1, 255, 255}, {2, 0, 0},  {2, 74, 62},   {2, 235, 217}, {2, 255, 217},
    };
    for (const Knot& k : knots)
        EXPECT_EQ(XSuny_BaseCurve(k.channel, k.i), k.value) << "channel " << k.channel << " at " << k.i;
}

TEST(WarmCurvesTables, SunyLayerColours) {
    // From grey 128 up each channel has one fixed layer colour, so the upper half of its grey rows
    // is the same row repeated.
    for (long k = 128; k < 256; k++) {
        EXPECT_EQ(XSuny_LayerColour(0, k), 212) << k;
        EXPECT_EQ(XSuny_LayerColour(1, k), 232) << k;
        EXPECT_EQ(XSuny_LayerColour(2, k), 228) << k;
    }
    EXPECT_EQ(XSuny_LayerColour(0, 0), 174);
    EXPECT_EQ(XSuny_LayerColour(1, 0), 88);
    EXPECT_EQ(XSuny_LayerColour(2, 0), 63);
    // Dark greys of the green and blue groups take the L <= 128 branch; red never does.
    long lastGreen = -1, lastBlue = -1;
    // The greys run upwards, so the last one recorded is the highest that takes the low branch: 36
    // for green and 51 for blue. These limits decide which of the two formulas in SunyRowsRebuilt
    // a grey row uses.
    for (long k = 0; k < 256; k++) {
        EXPECT_GT(XSuny_LayerColour(0, k), 128) << k;
        if (XSuny_LayerColour(1, k) <= 128) lastGreen = k;
        if (XSuny_LayerColour(2, k) <= 128) lastBlue = k;
    }
    EXPECT_EQ(lastGreen, 36);
    EXPECT_EQ(lastBlue, 51);
}

// ---------------------------------------------------------------- second builds

TEST(WarmCurvesTables, NewWarmColorRowsRebuilt) {
    const Rows r = NewWarmColor();
    uint8_t e[4][256];
    // Row 0 is the brightness recipe for 37 without contrast.
    Bc(37, 0, e[0]);
    // The rebuild uses the same gamma macros as the recipe, so a changed macro would move both
    // sides together and still compare equal. The literal checks at the end of the test are what
    // pin the values.
    Gamma(XNEWWARMCOLOR_ROW1_GAMMA, e[1]);
    Gamma(XNEWWARMCOLOR_ROW2_GAMMA, e[2]);
    Gamma(XNEWWARMCOLOR_ROW3_GAMMA, e[3]);
    for (int row = 0; row < 4; row++) ExpectRowEq(r, row, e[row], "NewWarmColor");
    // The written constants of rows 1 to 3.
    EXPECT_EQ(XNEWWARMCOLOR_ROW1_GAMMA, 1.0569832402234636);
    EXPECT_EQ(XNEWWARMCOLOR_ROW2_GAMMA, 0.895);
    EXPECT_EQ(XNEWWARMCOLOR_ROW3_GAMMA, 1.1173184357541899);
}

TEST(WarmCurvesTables, NewWarmColorModified2RowsRebuilt) {
    const Rows r = NewWarmColorModified2(), w = NewWarmColor();
    uint8_t cb[768], bc[256], zero[256] = {0};
    Balance({0, 0, 0}, {0, -30, -20}, {0, 0, 0}, cb);
    Bc(0, 50, bc);
    uint8_t e[3][256];
    // Each entry is three lookups, innermost first: j goes through the shared brightening row 0,
    // then the channel's own gamma row c + 1, then the channel's balance row. For green (c = 1)
    // that is row 0, row 2, then cb from byte 256 on.
    for (int j = 0; j < 256; j++)
        for (int c = 0; c < 3; c++) e[c][j] = cb[c * 256 + At(w, c + 1, At(w, 0, j))];
    for (int row = 0; row < 3; row++) ExpectRowEq(r, row, e[row], "NewWarmColorModified2");
    ExpectRowEq(r, 3, bc, "NewWarmColorModified2");
    // The recipe has to leave row 4 at zero; the row is compared so that a write running past row
    // 3 shows.
    ExpectRowEq(r, 4, zero, "NewWarmColorModified2 row 4 stays zero");
}

TEST(WarmCurvesTables, SmallFreshRowsRebuilt) {
    const Rows r = SmallFresh();
    uint8_t C[4][256], B[256], Lv[256];
    Curve({0, 142, 255}, {0, 127, 255}, C[0]);
    Curve({0, 164, 255}, {0, 161, 255}, C[1]);
    Curve({0, 156, 255}, {0, 159, 255}, C[2]);
    Curve({0, 120, 255}, {0, 127, 255}, C[3]);
    Bc(0, 30, B);
    Level(57, 255, 0, 255, 0.7936508059501648, Lv);
    for (int c = 0; c < 3; c++) {
        uint8_t e[256];
        // The order is the channel's own curve, the shared curve C[3], the contrast row, then the
        // level row. Each step rounds to a byte, so swapping two of them changes the result.
        for (int j = 0; j < 256; j++) e[j] = Lv[B[C[3][C[c][j]]]];
        ExpectRowEq(r, c, e, "SmallFresh");
    }
    EXPECT_EQ(At(r, 0, 57), At(r, 0, 0)) << "the level row holds everything up to 57 at its black";
}

TEST(WarmCurvesTables, SunyRowsRebuilt) {
    const Rows r = Suny();
    // Three tone rows and 256 grey rows for each of three channels make 3 + 3 * 256 = 771 rows,
    // and 771 * 256 = 197376 bytes.
    ASSERT_EQ(r.size(), 197376u) << "771 rows of 256 bytes";
    // Tone rows: the blend and lift in 64-bit integers, the gamma pairs as level rows.
    const double gammas[3][2] = {{0.895, 0.9210526315789475},
                                 {1.1173184357541899, 0.9210526315789475},
                                 {1.1173184357541899, 1.0857142857142856}};
    for (int c = 0; c < 3; c++) {
        uint8_t g1[256], g2[256], e[256];
        Gamma(gammas[c][0], g1);
        Gamma(gammas[c][1], g2);
        for (int i = 0; i < 256; i++) {
            // The weights 158 and 98 add up to 256, so the shift by 8 makes a true average. For
            // channel 0 at i = 0 the base curve gives 30, and 158 * 30 = 4740 shifts down to 18.
            const int64_t m = (158 * (int64_t)XSuny_BaseCurve(c, i) + 98 * (int64_t)i) >> 8;
            // The lift is strongest in the middle and fades to nothing at 0 and 255: 18 becomes 18
            // + (900 >> 7) = 25, 128 becomes 178, and 255 stays 255.
            int64_t v = m <= 128 ? m + ((50 * m) >> 7) : m + ((50 * (255 - m)) >> 7);
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
            // Both gammas stay separate lookups because each row truncates to a whole number; one
            // row with the product of the exponents could differ by rounding.
            e[i] = g2[g1[v]];
        }
        ExpectRowEq(r, c, e, "Suny tone row");
    }
    // Grey rows, with the root in double (trunc(sqrt(255 i)) is the same whole number).
    for (int c = 0; c < 3; c++) {
        // Grey rows follow the tone rows, channel by channel: channel 2 at grey 255 is row 3 + 512
        // + 255 = 770, the last one.
        for (int k = 0; k < 256; k++) {
            const int64_t L = XSuny_LayerColour(c, k);
            uint8_t e[256];
            for (int i = 0; i < 256; i++) {
                // The square is shifted before it is subtracted, so A is 1 at i = 255. With L from
                // 1 to 128 the product (128 - L) * 1 still shifts down to 0, and entry 255 stays
                // 255.
                const int64_t A = i - ((int64_t)i * i >> 8);
                const int64_t Rt = (int64_t)floor(sqrt(255.0 * i)) - i;
                // A layer colour above 128 pulls the entry towards the root, any other adds a
                // share of A. With L = 212 and i = 64 the root is 127, Rt is 63, and 64 + ((84 *
                // 63) >> 7) = 105.
                const int64_t v = L > 128 ? i + (((L - 128) * Rt) >> 7) : i + (((128 - L) * A) >> 7);
                // The range is checked before the cast to a byte, which would wrap a value such as
                // 256 to 0 and hide it.
                ASSERT_TRUE(v >= 0 && v <= 255) << "channel " << c << " grey " << k << " entry " << i;
                e[i] = (uint8_t)v;
            }
            ExpectRowEq(r, 3 + c * 256 + k, e, "Suny grey row");
        }
    }
}

TEST(WarmCurvesTables, T01ModifiedRowsRebuilt) {
    const Rows r = T01Modified();
    uint8_t row0[256], Cb[256], Cc[256], Cd[256], cb[768];
    Curve({0, 34, 255}, {0, 56, 255}, row0);
    Curve({21, 255}, {0, 255}, Cb);
    Curve({0, 74, 197, 255}, {30, 75, 195, 240}, Cc);
    Curve({5, 114, 255}, {19, 142, 230}, Cd);
    Balance({4, 0, -9}, {-11, 5, 12}, {0, 0, 0}, cb);
    uint8_t e1[256], e2[256];
    for (int j = 0; j < 256; j++) {
        // Only red goes through Cb first; green and blue start at Cc, which is why rows 2 and 3
        // are both compared with e2.
        e1[j] = Cd[Cc[Cb[j]]];
        e2[j] = Cd[Cc[j]];
    }
    ExpectRowEq(r, 0, row0, "T01Modified");
    ExpectRowEq(r, 1, e1, "T01Modified");
    ExpectRowEq(r, 2, e2, "T01Modified");
    ExpectRowEq(r, 3, e2, "T01Modified: green and blue read the same composed curve");
    for (int c = 0; c < 3; c++) ExpectRowEq(r, 4 + c, cb + c * 256, "T01Modified balance");
}

TEST(WarmCurvesTables, RecipesRefuseNull) {
    // The buffer has five rows while T01Modified fills seven, so its recipe must refuse the
    // missing work memory before it writes beyond the fifth.
    uint8_t rows[5 * 256];
    EXPECT_NE(XNewWarmColor_BuildTableRows(nullptr, nullptr), 0);
    EXPECT_NE(XNewWarmColorModified2_BuildTableRows(rows, nullptr), 0) << "it needs its work rows";
    EXPECT_NE(XSmallFresh_BuildTableRows(rows, nullptr), 0);
    EXPECT_NE(XSuny_BuildTableRows(nullptr, nullptr), 0);
    EXPECT_NE(XT01Modified_BuildTableRows(rows, nullptr), 0);
}

// ---------------------------------------------------------------- list rows and models

TEST(WarmCurvesTables, ListRows) {
    struct Row {
        const char* name;
        unsigned long id;
        long variant;
    } rows[] = {
        {"NewWarmColor", 0x10000162, XSHELL_F}, {"NewWarmColorModified", 0x10000191, XSHELL_F},
        {"NewWarmColorModified2", 0x10000193, XSHELL_F}, {"SmallFresh", 0x10000171, XSHELL_L},
        {"Suny", 0x10000008, XSHELL_L}, {"T01Modified", 0x100001a2, XSHELL_L},
    };
    for (const Row& r : rows) {
        const vyrtest::FilterCase* c = vyrtest::FindCase(r.name);
        // This has to be an ASSERT because c is dereferenced right after; a name missing from the
        // list ends the test here.
        ASSERT_NE(c, nullptr) << r.name;
        EXPECT_EQ(c->dwId, r.id) << r.name;
        EXPECT_EQ(c->lVariant, r.variant) << r.name;
        EXPECT_NE(c->pfnModel, nullptr) << r.name << " has no CPU model";
    }
}

TEST(WarmCurvesTables, SmallFreshHueTurnOfAGrey) {
    // A grey (S = 0, hue 8 after the turn) comes back as (v, floor(v * 255 / 256) twice).
    for (int v = 0; v < 256; v++) {
        glsl::vec3 out = vyrtest::SmallFresh_HueAdjust(glsl::vec3((float)v));
        // v * 255 / 256 is v - v / 256, so low is v - 1 for every v from 1 to 255 and 0 for 0: a
        // grey of 100 comes back as (100, 99, 99). The float arithmetic is exact here, so the
        // results can be compared for equality.
        const float low = floorf((float)v * 255.0f / 256.0f);
        EXPECT_EQ(out.x, (float)v) << v;
        EXPECT_EQ(out.y, low) << v;
        EXPECT_EQ(out.z, low) << v;
    }
}

}  // namespace
