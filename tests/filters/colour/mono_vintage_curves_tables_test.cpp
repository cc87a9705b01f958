// Tables of the black-and-white and vintage tone-curve filters (and Pravo13ModifiedDark, which
// builds Pravo13Modified's): the anchor values the filters are known by, compared bit for bit, and
// every row rebuilt a second way here, from the lookup-table builders (tested on their own) and
// the written formulas. No GL.
#include <math.h>
#include <string.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "filters/colour/mono_vintage_curves_models.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filters_case_table.h"
#include "filters/common/table_checks.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

namespace {

using namespace vyrtest::tables;
typedef TableRows Rows;

// rows counts table rows of 256 bytes. work is the scratch size in bytes; 0 marks a recipe whose
// refusal of a null work buffer is not checked below.
struct Recipe {
    const char* name;
    PFN_XBuildTableRows fn;
    int rows;
    int work;
};

const Recipe kRecipes[] = {
    {"Filter1995", XFilter1995_BuildTableRows, XFILTER1995_TABLE_ROWS, XFILTER1995_WORK_BYTES},
    {"TolamColor", XTolamColor_BuildTableRows, XTOLAMCOLOR_TABLE_ROWS, 0},
    {"Zorav2", XZorav2_BuildTableRows, XZORAV2_TABLE_ROWS, 0},
    {"BlackWhite", XBlackWhite_BuildTableRows, XBLACKWHITE_TABLE_ROWS, 0},
    {"BlackWhite2", XBlackWhite2_BuildTableRows, XBLACKWHITE2_TABLE_ROWS, 0},
    {"BlackWhiteA", XBlackWhiteA_BuildTableRows, XBLACKWHITEA_TABLE_ROWS, 0},
    {"BlackWhiteVantu", XBlackWhiteVantu_BuildTableRows, XBLACKWHITEVANTU_TABLE_ROWS, XBLACKWHITEVANTU_WORK_BYTES},
    {"Pravo13Modified", XPravo13Modified_BuildTableRows, XPRAVO13MODIFIED_TABLE_ROWS, 0},
    {"Vintage", XVintage_BuildTableRows, XVINTAGE_TABLE_ROWS, XVINTAGE_WORK_BYTES},
    {"W01", XW01_BuildTableRows, XW01_TABLE_ROWS, XW01_WORK_BYTES},
    {"W02", XW02_BuildTableRows, XW02_TABLE_ROWS, 0},
    {"W03", XW03_BuildTableRows, XW03_TABLE_ROWS, XW03_WORK_BYTES},
    {"JovT02", XJovT02_BuildTableRows, XJOVT02_TABLE_ROWS, XJOVT02_WORK_BYTES},
};

// Names must match exactly. An unknown name records a test failure and falls back to the first
// recipe, so the caller still gets a valid reference and carries on with the wrong table; read the
// "no recipe" message before the mismatches that follow it.
const Recipe& Find(const char* name) {
    for (const Recipe& r : kRecipes)
        if (strcmp(r.name, name) == 0) return r;
    ADD_FAILURE() << "no recipe " << name;
    return kRecipes[0];
}

// The rows as the renderer computes them: zeroed table and work memory handed to the recipe.
Rows Build(const char* name) {
    const Recipe& r = Find(name);
    return BuildRows(r.fn, r.rows, r.work, 0, name);
}

// The levels are narrowed to unsigned char, so they must lie in 0..255 or they wrap. The wrapper
// also takes the exponent before the output pointer, while the library takes it last.
void Level(int ib, int iw, int ob, int ow, double g, uint8_t* out) {
    XSundryUtil_MCreateLevelTable((unsigned char)ib, (unsigned char)iw, (unsigned char)ob, (unsigned char)ow, out, g);
}
// Fills three rows of 256 bytes in one call, so out768 may be the first of three neighbouring rows
// of a larger array. Passing e[3] of a [9][256] array writes e[3], e[4] and e[5].
void Balance(std::initializer_list<int> w, std::initializer_list<int> m, std::initializer_list<int> b, unsigned mode,
             uint8_t* out768) {
    // The builder takes its values through the vectors' int pointers; an initializer_list gives
    // const access only.
    std::vector<int> W(w), M(m), Bk(b);
    // A fatal assertion leaves only this helper. The calling test goes on and compares whatever
    // the buffer then holds, so a builder failure can be followed by row mismatches.
    ASSERT_EQ(XSundryUtil_MCreateColorBalanceTable(W.data(), M.data(), Bk.data(), mode, out768), 0);
}
void BC(int b, int c, uint8_t* out) { ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(b, c, out), 0); }

// ---------------------------------------------------------------- anchors

// A range of entries of one row that hold one value.
struct Anchor {
    const char* filter;
    // first and last are both inclusive, so a single entry has first equal to last.
    int row, first, last, value;
    const char* why;
};

// Several anchors pin the joins of piecewise rows. Vintage's red row enters its second segment at
// 80 with the constant 58720256, and 58720256 / 1048576 = 56.
const Anchor kAnchors[] = {
    {"BlackWhite", 0, 0, 0, 1, "black maps to 1"},
    {"BlackWhite", 0, 255, 255, 253, "white maps to 253"},
    {"BlackWhiteA", 0, 0, 0, 4, "row 0 maps 0 to 4"},
    {"BlackWhiteA", 0, 255, 255, 255, "row 0 maps 255 to 255"},
    {"Vintage", 0, 0, 0, 0, "input 0 gives (0, 0, 19)"},
    {"Vintage", 1, 0, 0, 0, "input 0 gives (0, 0, 19)"},
    {"Vintage", 2, 0, 0, 19, "input 0 gives (0, 0, 19)"},
    {"Vintage", 0, 255, 255, 254, "input 255 gives (254, 254, 203)"},
    {"Vintage", 1, 255, 255, 254, "input 255 gives (254, 254, 203)"},
    {"Vintage", 2, 255, 255, 203, "input 255 gives (254, 254, 203)"},
    {"Vintage", 0, 80, 80, 56, "red's second segment starts at 56"},
    {"Vintage", 0, 192, 192, 213, "red's third segment starts at 213"},
    {"Vintage", 1, 67, 67, 37, "green's second segment starts at 37"},
    {"Vintage", 1, 181, 181, 201, "green's third segment starts at 201"},
    {"Pravo13Modified", 0, 0, 10, 0, "row 0 maps 0..10 to 0"},
    {"Pravo13Modified", 4, 0, 28, 0, "row 4 maps 0..28 to 0"},
    {"Pravo13Modified", 4, 241, 255, 247, "row 4 maps 241..255 to 247"},
    {"Pravo13Modified", 7, 0, 45, 0, "row 7 maps 0..45 to 0"},
    {"Pravo13Modified", 7, 225, 255, 255, "row 7 maps 225..255 to 255"},
    {"Pravo13Modified", 8, 0, 255, 0, "row 8 is all zero"},
    {"Pravo13Modified", 3, 169, 255, 251, "row 3 ends at x = 169: entries 169..255 hold 251"},
    {"W02", 0, 0, 0, 17, "input 0 maps to 17"},
    {"W02", 0, 255, 255, 248, "input 255 maps to 248"},
    {"W01", 5, 77, 77, 77, "row 5 is the identity"},
    {"TolamColor", 7, 0, 255, 0, "rows 7 and 8 stay zero"},
    {"TolamColor", 8, 0, 255, 0, "rows 7 and 8 stay zero"},
    {"Zorav2", 6, 0, 255, 0, "rows 6 to 8 stay zero"},
    {"Zorav2", 7, 0, 255, 0, "rows 6 to 8 stay zero"},
    {"Zorav2", 8, 0, 255, 0, "rows 6 to 8 stay zero"},
};

TEST(MonoVintageCurvesTables, AnchorValues) {
    for (const Anchor& a : kAnchors) {
        Rows r = Build(a.filter);
        // The table is built afresh for every anchor, and the first wrong entry ends the test, so
        // the anchors after it stay unchecked until it is put right.
        for (int e = a.first; e <= a.last; e++)
            ASSERT_EQ((int)At(r, a.row, e), a.value) << a.filter << " row " << a.row << " entry " << e << ": " << a.why;
    }
}

TEST(MonoVintageCurvesTables, W01ColourBalanceRowsAndFirstEntry) {
    Rows r = Build("W01");
    uint8_t M[256];
    Curve({0, 46, 204, 255}, {11, 46, 206, 243}, M);
    // The red curve of this filter starts at 17 and its result is then looked up in M, so input 0
    // reads M[17] and not M[0].
    EXPECT_EQ(At(r, 0, 0), M[17]) << "row 0 at input 0 is M[17]";
    for (int i = 0; i < 256; i++) {
        // Integer division floors: entry 238 is 60690 / 239 = 253, and entry 239 is the first to
        // reach 255. The divisors fit the balance {3, 0, -13} of the full rebuild: measured from
        // the smallest value these are 16, 13 and 0, and 255 less each gives 239, 242 and 255, the
        // last being the identity row.
        EXPECT_EQ(At(r, 3, i), i < 239 ? (255 * i) / 239 : 255) << "row 3 entry " << i;
        EXPECT_EQ(At(r, 4, i), i < 242 ? (255 * i) / 242 : 255) << "row 4 entry " << i;
        EXPECT_EQ(At(r, 5, i), i) << "row 5 entry " << i;
    }
}

// Every recipe: deterministic, refuses a null table, and a null work buffer when it needs one.
TEST(MonoVintageCurvesTables, RecipesAreDeterministicAndRefuseNull) {
    for (const Recipe& r : kRecipes) {
        EXPECT_EQ(Build(r.name), Build(r.name)) << r.name;
        // At least one byte is allocated so that data() is not null even for a recipe without
        // scratch memory. The refusal on the next line can then come only from the null table.
        std::vector<uint8_t> work((size_t)(r.work > 0 ? r.work : 1), 0);
        EXPECT_NE(r.fn(nullptr, work.data()), 0) << r.name;
        if (r.work > 0) {
            Rows rows((size_t)r.rows * 256, 0);
            EXPECT_NE(r.fn(rows.data(), nullptr), 0) << r.name << " needs its work buffer";
        }
    }
}

// The case table knows the rows of the filters the shared suites draw.
TEST(MonoVintageCurvesTables, CaseRowsMatchTheRecipes) {
    // Zorav2 and Pravo13Modified have recipes above but are not in this list, so their case rows
    // are not compared here.
    const char* shared[] = {"Filter1995", "TolamColor", "BlackWhite", "BlackWhite2", "BlackWhiteA", "BlackWhiteVantu",
                            "Vintage", "W01", "W02", "W03", "JovT02"};
    for (const char* n : shared) {
        const vyrtest::FilterCase* c = vyrtest::FindCase(n);
        ASSERT_NE(c, nullptr) << n;
        // This compares function pointers, not output. It ties the case table to the very
        // functions whose rows are rebuilt in this file, so those rebuilds also vouch for the
        // tables of the shared cases.
        EXPECT_EQ(c->pfnRows, Find(n).fn) << n;
        EXPECT_EQ(c->lTableRows, Find(n).rows) << n;
        EXPECT_EQ(c->lWorkBytes, Find(n).work) << n;
        EXPECT_NE(c->pfnModel, nullptr) << n;
    }
    const vyrtest::FilterCase* b = vyrtest::FindCase("BlackWhiteB");
    ASSERT_NE(b, nullptr);
    // Having no table is also why BlackWhiteB is absent from kRecipes; calling Find with its name
    // would fail.
    EXPECT_EQ(b->pfnRows, nullptr) << "BlackWhiteB has no table";
    EXPECT_NE(b->pfnModel, nullptr);
}

// Identifiers and variants as the filters are documented.
TEST(MonoVintageCurvesTables, ListRows) {
    struct Row {
        const char* name;
        unsigned long id;
        long variant;
    } rows[] = {
        {"Filter1995", 0x10000177, XSHELL_LP},   {"TolamColor", 0x10000166, XSHELL_L},
        {"Zorav2", 0x1000016d, XSHELL_L},        {"BlackWhite", 0x10000062, XSHELL_L},
        {"BlackWhite2", 0x10000168, XSHELL_L},   {"BlackWhiteA", 0x10000105, XSHELL_L},
        {"BlackWhiteB", 0x10000107, XSHELL_L},   {"BlackWhiteVantu", 0x100001af, XSHELL_L},
        {"Pravo13Modified", 0x100001ac, XSHELL_LP}, {"Vintage", 0x10000009, XSHELL_L},
        {"W01", 0x10000187, XSHELL_L},           {"W02", 0x10000189, XSHELL_L},
        {"W03", 0x1000018b, XSHELL_L},           {"JovT02", 0x1000018f, XSHELL_L},
        {"Pravo13ModifiedDark", 0x100001ad, XSHELL_LP},
    };
    for (const Row& r : rows) {
        const vyrtest::FilterCase* c = vyrtest::FindCase(r.name);
        ASSERT_NE(c, nullptr) << r.name;
        EXPECT_EQ(c->dwId, r.id) << r.name;
        EXPECT_EQ(c->lVariant, r.variant) << r.name;
        // The same template is expected for all fifteen, including BlackWhiteB, which builds no
        // rows.
        EXPECT_EQ(c->lTemplate, XRENDER_TEMPLATE_ProgramTable) << r.name;
    }
}

// ---------------------------------------------------------------- second builds, Part A

TEST(MonoVintageCurvesTables, Filter1995RowsRebuilt) {
    Rows r = Build("Filter1995");
    uint8_t cb[768], L[256], e[3][256];
    Balance({0, 0, 0}, {0, 9, -1}, {0, -1, 0}, 0, cb);
    // The exponent is divided in single precision and only then widened. Writing 1.0 / 0.99 would
    // give a slightly different double, which could move an entry lying next to a whole number by
    // one level.
    Level(0, 255, 0, 255, (double)(1.0f / 0.99f), L);
    // The balance comes first and the level table is applied to its result; cb holds the three
    // channels one after another, so k * 256 + j is entry j of channel k.
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 256; j++) e[k][j] = L[cb[k * 256 + j]];
    for (int k = 0; k < 3; k++) ExpectRowEq(r, k, e[k], "Filter1995");
}

TEST(MonoVintageCurvesTables, TolamColorRowsRebuilt) {
    Rows r = Build("TolamColor");
    // The zero initialisation is part of the expectation: nothing below writes rows 7 and 8, yet
    // all nine rows are compared.
    uint8_t e[9][256] = {};
    Curve({0, 111, 255}, {0, 141, 255}, e[0]);
    Level(0, 241, 0, 255, 1.0, e[1]);
    Level(0, 248, 0, 255, (double)(5.0f / 6.0f), e[2]);
    // One call fills rows 3, 4 and 5, which is why the next builder writes row 6.
    Balance({0, 0, 1}, {49, 8, 0}, {0, 0, 0}, 1, e[3]);
    BC(11, 13, e[6]);
    for (int k = 0; k < 9; k++) ExpectRowEq(r, k, e[k], "TolamColor");
}

TEST(MonoVintageCurvesTables, Zorav2RowsRebuilt) {
    Rows r = Build("Zorav2");
    // Rows 6 to 8 are left at zero on purpose and compared as such; the balance call covers rows 3
    // to 5.
    uint8_t e[9][256] = {};
    BC(11, 37, e[0]);
    Curve({0, 81, 161, 255}, {0, 72, 202, 255}, e[1]);
    BC(76, 2, e[2]);
    Balance({0, 0, 0}, {0, 0, -36}, {0, 0, 0}, 1, e[3]);
    for (int k = 0; k < 9; k++) ExpectRowEq(r, k, e[k], "Zorav2");
}

TEST(MonoVintageCurvesTables, BlackWhiteRowRebuilt) {
    Rows r = Build("BlackWhite");
    uint8_t e[256];
    for (int i = 0; i < 256; i++) {
        // Horner's form in long double: the same quartic, another order of operations.
        long double x = i;
        // At x = 0 only the constant 1.6202 remains and truncates to 1. At x = 255 the sum is
        // about 253.56 and truncates to 253, so rounding to nearest would break the white anchor.
        // The clamp comes before the narrowing to a byte, where a value out of range would wrap.
        long double v = (((9.5124e-8L * x - 6.4552e-5L) * x + 0.0114L) * x + 0.7012L) * x + 1.6202L;
        e[i] = (uint8_t)(v < 0 ? 0 : (v > 255 ? 255 : (int)v));
    }
    ExpectRowEq(r, 0, e, "BlackWhite");
}

TEST(MonoVintageCurvesTables, BlackWhite2RowsRebuilt) {
    Rows r = Build("BlackWhite2");
    uint8_t e[2][256];
    BC(0, 30, e[0]);
    Level(0, 230, 0, 255, (double)(1.0f / 1.4f), e[1]);
    for (int k = 0; k < 2; k++) ExpectRowEq(r, k, e[k], "BlackWhite2");
    // The rebuild above uses the library's own builder, so these literals are the independent
    // check: contrast 30 at brightness 0 leaves both ends and 128 where they are.
    EXPECT_EQ(At(r, 0, 0), 0);
    EXPECT_EQ(At(r, 0, 128), 128);
    EXPECT_EQ(At(r, 0, 255), 255);
}

// Row 0 is a natural cubic spline solved in single precision: a double-precision solution of the
// same spline (the tridiagonal system solved the general way) and the library's own curve
// builder through the same points land within one level of it everywhere.
TEST(MonoVintageCurvesTables, BlackWhiteARowsRebuilt) {
    Rows r = Build("BlackWhiteA");
    const double xs[4] = {0, 101, 195, 255}, ys[4] = {4, 96, 187, 255};
    double h[3], s[3];
    for (int k = 0; k < 3; k++) {
        // h holds the widths of the three intervals, 101, 94 and 60, and s their slopes, 92/101,
        // 91/94 and 68/60.
        h[k] = xs[k + 1] - xs[k];
        s[k] = (ys[k + 1] - ys[k]) / h[k];
    }
    // [2, l1; m2, 2] (M1, M2) = (d1, d2), l1 = h1 / (h0 + h1), m2 = h1 / (h1 + h2).
    double l1 = h[1] / (h[0] + h[1]), m2 = h[1] / (h[1] + h[2]);
    double d1 = 6 * (s[1] - s[0]) / (xs[2] - xs[0]), d2 = 6 * (s[2] - s[1]) / (xs[3] - xs[1]);
    double det = 4 - l1 * m2;
    // M holds the second derivatives at the four points. The outer two are zero, which makes the
    // spline natural, and the inner two solve the 2 x 2 system by Cramer's rule.
    double M[4] = {0, (2 * d1 - l1 * d2) / det, (2 * d2 - m2 * d1) / det, 0};
    uint8_t builder[256];
    Curve({0, 101, 195, 255}, {4, 96, 187, 255}, builder);
    for (int x = 0; x < 256; x++) {
        // An inner point belongs to the interval on its right, so t is 0 there and the formula
        // returns the point's own height: x = 101 gives 96 with no rounding.
        int k = x < 101 ? 0 : (x < 195 ? 1 : 2);
        double t = x - xs[k];
        double v = ys[k] + (s[k] - (M[k] / 3 + M[k + 1] / 6) * h[k]) * t + M[k] / 2 * t * t +
                   (M[k + 1] - M[k]) * t * t * t / (6 * h[k]);
        // The cubic reaches 255 here only up to rounding; a result a hair below would truncate to
        // 254.
        if (x == 255) v = 255;
        int ref = v < 0 ? 0 : (v > 255 ? 255 : (int)v);
        // Both sides are truncated to whole levels, so a tiny difference in precision next to a
        // whole number shows as one full level. Hence a tolerance of 1 and not equality.
        EXPECT_LE(abs((int)At(r, 0, x) - ref), 1) << "row 0 entry " << x << " against the double spline";
        EXPECT_LE(abs((int)At(r, 0, x) - (int)builder[x]), 1) << "row 0 entry " << x << " against the curve builder";
    }
    uint8_t e1[256];
    for (int i = 0; i < 256; i++) {
        // Input 3 gives 0 and input 244 gives 241/241 = 1, so 255. Below 3 the base is negative
        // and pow returns NaN for this fractional exponent; the conditions on the next line keep
        // that value, and those above 255, from being converted to a byte.
        double v = 255 * pow((i - 3) / 241.0, 1 / 0.95);
        e1[i] = i <= 2 ? 0 : (i >= 244 ? 255 : (uint8_t)v);
    }
    ExpectRowEq(r, 1, e1, "BlackWhiteA");
    for (int k = 2; k < 5; k++)
        for (int i = 0; i < 256; i++) ASSERT_EQ(At(r, k, i), i) << "identity row " << k;
}

TEST(MonoVintageCurvesTables, BlackWhiteVantuRowsRebuilt) {
    Rows r = Build("BlackWhiteVantu");
    uint8_t C[256], L[256], e[256];
    Curve({0, 46, 85, 123, 153, 185, 255}, {11, 51, 93, 142, 174, 209, 255}, C);
    Level(0, 255, 0, 235, 1 / 1.3, L);
    // The curve runs first and the level table second. Input 0 becomes 11 in C and then L[11]; the
    // other order would read C[L[0]]. All three rows share this one result.
    for (int j = 0; j < 256; j++) e[j] = L[C[j]];
    for (int k = 0; k < 3; k++) ExpectRowEq(r, k, e, "BlackWhiteVantu");
}

// ---------------------------------------------------------------- second builds, Part F

TEST(MonoVintageCurvesTables, Pravo13ModifiedRowsRebuilt) {
    Rows r = Build("Pravo13Modified");
    // Row 8 is never written and must stay zero. Where a curve's points stop short of 0 or 255,
    // the row stays flat beyond them: row 4 holds 0 up to entry 28 and 247 from entry 241.
    uint8_t e[9][256] = {};
    Curve({10, 255}, {0, 255}, e[0]);
    Curve({8, 255}, {0, 255}, e[1]);
    Curve({4, 70, 134, 185, 255}, {0, 54, 125, 207, 255}, e[2]);
    Curve({0, 94, 169}, {16, 115, 251}, e[3]);
    Curve({28, 241}, {0, 247}, e[4]);
    Curve({0, 143, 213, 255}, {0, 96, 135, 149}, e[5]);
    Curve({6, 112, 181, 255}, {64, 169, 193, 221}, e[6]);
    Level(45, 225, 0, 255, (double)(1.0f / 1.04f), e[7]);
    for (int k = 0; k < 9; k++) ExpectRowEq(r, k, e[k], "Pravo13Modified");
}

// Vintage's polynomials evaluated in double (exact at these magnitudes) and floored: the same
// values as the 64-bit arithmetic shift.
TEST(MonoVintageCurvesTables, VintageRowsRebuilt) {
    Rows r = Build("Vintage");
    // Each segment is a cubic in the distance from its start, with coefficients scaled by 2^20.
    // Red at 255 uses i - 192 = 63: 223346688 + 68691105 - 36975204 + 12252303 = 267314892, and
    // divided by 1048576 that is 254.9, floored to 254.
    auto seg = [](double i, double a, double b, double c, double d) {
        double v = floor((a + b * i + c * i * i + d * i * i * i) / 1048576.0);
        return (uint8_t)(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    uint8_t e[3][256];
    for (int i = 0; i < 256; i++) {
        e[0][i] = i < 80 ? seg(i, 0, 508235, 0, 35)
                         : (i < 192 ? seg(i - 80, 58720256, 1185538, 8466, -52) : seg(i - 192, 223346688, 1090335, -9316, 49));
        e[1][i] = i < 67 ? seg(i, 0, 342774, 0, 52)
                         : (i < 181 ? seg(i - 67, 38797312, 1051644, 10580, -57) : seg(i - 181, 210763776, 1216005, -9138, 41));
        // Blue is a plain ramp with no segments: 185 * 255 / 256 is 184.27, floored to 184, plus
        // 19 gives 203.
        e[2][i] = (uint8_t)(floor(185.0 * i / 256.0) + 19);
    }
    for (int k = 0; k < 3; k++) ExpectRowEq(r, k, e[k], "Vintage");
}

TEST(MonoVintageCurvesTables, W01RowsRebuilt) {
    Rows r = Build("W01");
    uint8_t CR[256], CG[256], CB[256], M[256], e[6][256];
    Curve({0, 255}, {17, 255}, CR);
    Curve({0, 255}, {16, 247}, CG);
    Curve({0, 255}, {20, 255}, CB);
    Curve({0, 46, 204, 255}, {11, 46, 206, 243}, M);
    // Fills rows 3 to 5; the loop below fills rows 0 to 2, so the two do not overlap.
    Balance({3, 0, -13}, {0, 0, 0}, {0, 0, 0}, 1, e[3]);
    for (int i = 0; i < 256; i++) {
        e[0][i] = M[CR[i]];
        e[1][i] = M[CG[i]];
        e[2][i] = M[CB[i]];
    }
    for (int k = 0; k < 6; k++) ExpectRowEq(r, k, e[k], "W01");
}

TEST(MonoVintageCurvesTables, W02RowRebuilt) {
    Rows r = Build("W02");
    uint8_t e[256];
    // One row is the whole table of this filter.
    Curve({0, 209, 255}, {17, 223, 248}, e);
    ExpectRowEq(r, 0, e, "W02");
}

TEST(MonoVintageCurvesTables, W03RowsRebuilt) {
    Rows r = Build("W03");
    uint8_t e[5][256], M[256], CR[256], CG[256], CB[256];
    BC(20, 21, e[0]);
    Level(0, 255, 15, 241, 1.0, e[1]);
    Curve({0, 255}, {10, 255}, M);
    Curve({0, 64, 166, 255}, {0, 61, 171, 255}, CR);
    Curve({0, 66, 166, 255}, {0, 63, 166, 255}, CG);
    Curve({0, 66, 177, 255}, {0, 62, 176, 255}, CB);
    for (int i = 0; i < 256; i++) {
        // The channel's own curve comes first, then the shared M. Input 0 stays 0 in CR and is
        // lifted to 10 by M; swapping them would give CR[10] instead.
        e[2][i] = M[CR[i]];
        e[3][i] = M[CG[i]];
        e[4][i] = M[CB[i]];
    }
    for (int k = 0; k < 5; k++) ExpectRowEq(r, k, e[k], "W03");
    // Row 1 is a plain ramp from 15 to 241.
    EXPECT_EQ(At(r, 1, 0), 15);
    EXPECT_EQ(At(r, 1, 255), 241);
}

TEST(MonoVintageCurvesTables, JovT02RowsRebuilt) {
    Rows r = Build("JovT02");
    uint8_t P[256], Q[256], e[3][256];
    Curve({0, 58, 176, 255}, {24, 93, 211, 250}, P);
    Curve({0, 222, 255}, {9, 224, 255}, Q);
    Curve({0, 66, 255}, {0, 71, 255}, e[2]);
    for (int i = 0; i < 256; i++) {
        // Row 0 passes through Q before P, so input 0 becomes 9 and reads P[9]. Row 1 is P alone
        // and gives 24 for the same input.
        e[0][i] = P[Q[i]];
        e[1][i] = P[i];
    }
    for (int k = 0; k < 3; k++) ExpectRowEq(r, k, e[k], "JovT02");
}

// ---------------------------------------------------------------- the models' shared pieces

// The models are anchored where the filters' documentation gives values: JovT02's hue shift
// (hue 0 and 350 get the full -3 from the red range; hue 30 gets -1.5 from the red range and -2
// from the yellow range, floored separately to -2 and -2), the hue rounded up, and a grey
// unchanged by the saturation step.
TEST(MonoVintageCurvesModels, HueShiftAnchors) {
    using vyrtest::monovintage::HueDelta;
    // The four numbers are the corners of a trapezoid: the weight rises from the first to the
    // second, is full up to the third and falls to zero at the fourth. Red wraps through 360, so
    // its full part runs from 345 over 0 to 15. Hue 30 lies halfway from 15 to 45, which gives
    // half of each shift.
    const float red[4] = {315, 345, 15, 45}, yellow[4] = {15, 45, 75, 105};
    EXPECT_EQ(HueDelta(0, -3, red[0], red[1], red[2], red[3]), -3.0f);
    EXPECT_EQ(HueDelta(350, -3, red[0], red[1], red[2], red[3]), -3.0f);
    EXPECT_EQ(HueDelta(30, -3, red[0], red[1], red[2], red[3]), -1.5f);
    EXPECT_EQ(HueDelta(30, -4, yellow[0], yellow[1], yellow[2], yellow[3]), -2.0f);
    EXPECT_EQ(floorf(HueDelta(30, -3, red[0], red[1], red[2], red[3])), -2.0f);
    // Hue 50 is past red's last corner, 45, so the shift is exactly zero and does not go on below
    // the slope.
    EXPECT_EQ(HueDelta(50, -3, red[0], red[1], red[2], red[3]), 0.0f);
    // The raw hue is 60 * 1 / 255, about 0.24 degrees; rounding to nearest would give 0 here, so
    // this input tells the two apart.
    EXPECT_EQ(vyrtest::monovintage::HsvOf(glsl::vec3(255, 1, 0)).x, 1.0f) << "the hue is rounded up";
    // With equal channels there is no colour to scale, so 0.4f has to come back bit for bit.
    glsl::vec3 g = vyrtest::monovintage::SaturationFull(glsl::vec3(0.4f), -0.29f);
    EXPECT_EQ(g.x, 0.4f);
    EXPECT_EQ(g.z, 0.4f);
}

}  // namespace
