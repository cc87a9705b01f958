// The computed tone tables of Golden, Lomography58, Riseinstagram and RiseinstagramModified,
// rebuilt row by row from the table builders with the recipes as the filters state them, and
// compared bit for bit.
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "filters/colour/xcolourfilters.h"
#include "gltoolkit/xsundryutil.h"

namespace {

typedef std::vector<uint8_t> Row;

// The point count comes from xs alone, so ys must be at least as long. The helpers that return a
// value use EXPECT because ASSERT needs a void function; after a failed build the row is still
// returned and the test goes on.
Row Curve(std::vector<unsigned char> xs, std::vector<unsigned char> ys) {
    Row r(256, 0);
    EXPECT_EQ(XSundryUtil_MCreateCurveTable(xs.data(), ys.data(), (int)xs.size(), r.data()), 0);
    return r;
}
// The four levels are narrowed to bytes and must lie in 0..255. Gamma arrives as a float and is
// widened only at the call, so the builder gets the float's rounded value and not the decimal as
// written; a double literal here could change a table entry.
Row Levels(int inBlack, int inWhite, int outBlack, int outWhite, float gamma) {
    Row r(256, 0);
    EXPECT_EQ(XSundryUtil_MCreateLevelTable((unsigned char)inBlack, (unsigned char)inWhite, (unsigned char)outBlack,
                                            (unsigned char)outWhite, r.data(), (double)gamma),
              0);
    return r;
}
// Three rows (red, green, blue).
std::vector<Row> Balance(std::vector<int> white, std::vector<int> middle, std::vector<int> black, unsigned mode) {
    std::vector<uint8_t> t(768, 0);
    EXPECT_EQ(XSundryUtil_MCreateColorBalanceTable(white.data(), middle.data(), black.data(), mode, t.data()), 0);
    // The builder fills three planes of 256 bytes one after another, not interleaved triples, so
    // green entry 5 is byte 261.
    return {Row(t.begin(), t.begin() + 256), Row(t.begin() + 256, t.begin() + 512), Row(t.begin() + 512, t.end())};
}
Row BrightnessContrast(int b, int c) {
    Row r(256, 0);
    EXPECT_EQ(XSundryUtil_MCreateBrightnessContrastTable(b, c, r.data()), 0);
    return r;
}
// out[i] = outer[inner[i]]
Row Then(const Row& inner, const Row& outer) {
    Row r(256);
    for (int i = 0; i < 256; i++) r[i] = outer[inner[i]];
    return r;
}

// The rows as the template builds them: into zeroed table and work memory.
std::vector<uint8_t> Build(PFN_XBuildTableRows fn, long rows, long work) {
    // The work buffer has at least one byte, but a recipe declared with no work memory is handed a
    // null pointer instead, as Golden is.
    std::vector<uint8_t> t((size_t)rows * 256, 0), w((size_t)(work > 0 ? work : 1), 0);
    EXPECT_EQ(fn(t.data(), work > 0 ? w.data() : nullptr), 0);
    return t;
}

// The size is checked first because the loop indexes the table by the expected rows: row 2 entry 5
// is byte 517. A failed ASSERT leaves only this helper, not the calling test, and stops at the
// first differing entry.
void ExpectRows(const char* name, const std::vector<uint8_t>& table, const std::vector<Row>& want) {
    ASSERT_EQ(table.size(), want.size() * 256) << name;
    for (size_t r = 0; r < want.size(); r++)
        for (int i = 0; i < 256; i++)
            ASSERT_EQ(table[r * 256 + i], want[r][i]) << name << " row " << r << " entry " << i;
}

TEST(OverlayTables, Golden) {
    ExpectRows("Golden", Build(XGolden_BuildTableRows, XGOLDEN_TABLE_ROWS, 0),
               {Curve({10, 255}, {0, 255}), Curve({8, 255}, {0, 255}),
                Curve({4, 70, 134, 185, 255}, {0, 54, 125, 207, 255}), Curve({0, 94, 169}, {16, 115, 251}),
                Curve({28, 241}, {0, 247}), Curve({0, 143, 213, 255}, {0, 96, 135, 149}),
                Curve({6, 112, 181, 255}, {64, 169, 193, 221})});
}

// Golden's own curve builder answers as the shared one, failures included.
TEST(OverlayTables, GoldenCurveBuilderMatchesTheSharedOne) {
    struct Points {
        std::vector<unsigned char> xs, ys;
    };
    // An ordinary curve, a single point, two points sharing x = 10, and points in descending x
    // order. The test does not say which of these must succeed, only that both builders agree.
    const Points cases[] = {{{0, 128, 255}, {0, 200, 255}}, {{30}, {40}}, {{10, 10, 200}, {0, 5, 255}},
                            {{200, 100}, {0, 255}}};
    for (const Points& p : cases) {
        // Both rows start with the same non-zero filler, so entries left untouched by both compare
        // equal, while a zero written by only one of them shows.
        Row a(256, 7), b(256, 7);
        // Copies give the first call buffers of its own; the second call reads the original points
        // whatever the first did with them.
        std::vector<unsigned char> xs = p.xs, ys = p.ys;
        long ra = XGolden_MCreateGoldenTable(xs.data(), ys.data(), (int)xs.size(), a.data());
        long rb = XSundryUtil_MCreateCurveTable(p.xs.data(), p.ys.data(), (int)p.xs.size(), b.data());
        EXPECT_EQ(ra, rb);
        EXPECT_EQ(a, b);
    }
}

TEST(OverlayTables, Lomography58) {
    std::vector<Row> first = Balance({8, -11, 9}, {-10, -9, -15}, {0, 0, 0}, 1);
    Row P = Curve({0, 171, 255}, {0, 175, 255});
    std::vector<Row> B = Balance({0, 0, 0}, {0, 0, 0}, {0, 3, -3}, 0);
    // The first three rows are the balance tables themselves. In the last three the curve acts
    // first: entry i is B[0][P[i]] for row 3, and swapping the arguments of Then would give
    // another table.
    ExpectRows("Lomography58",
               Build(XLomography58_BuildTableRows, XLOMOGRAPHY58_TABLE_ROWS, XLOMOGRAPHY58_WORK_BYTES),
               {first[0], first[1], first[2], Then(P, B[0]), Then(P, B[1]), Then(P, B[2])});
}

// These four curves are shared by both Riseinstagram tests, where C1 is applied after C2, C3 or
// C4. Changing a point here changes the expectation for both filters.
Row C1() { return Curve({9, 80, 180, 255}, {0, 51, 182, 255}); }
Row C2() { return Curve({0, 60, 114, 171, 255}, {6, 68, 135, 187, 255}); }
Row C3() { return Curve({0, 54, 129, 255}, {0, 50, 139, 255}); }
Row C4() { return Curve({0, 126, 190, 247}, {36, 146, 191, 255}); }

TEST(OverlayTables, Riseinstagram) {
    Row L1 = Levels(12, 255, 5, 247, 0.970873833f), L2 = Levels(0, 255, 8, 252, 0.917431176f),
        L3 = Levels(8, 255, 0, 252, 0.806451619f), L4 = Levels(0, 255, 10, 248, 0.952381015f);
    Row C6 = Curve({0, 138, 255}, {0, 145, 255});
    std::vector<Row> K = Balance({2, -2, 0}, {11, 3, -5}, {-4, 5, 6}, 0);
    // Nested Then calls read from the inside out: row 0 applies C2, C1, L2 and finally L1. Rows 5
    // to 7 pass the balance through C6, and row 8 is C6 alone.
    ExpectRows("Riseinstagram",
               Build(XRiseinstagram_BuildTableRows, XRISEINSTAGRAM_TABLE_ROWS, XRISEINSTAGRAM_WORK_BYTES),
               {Then(Then(Then(C2(), C1()), L2), L1), Then(Then(Then(C3(), C1()), L3), L1),
                Then(Then(Then(C4(), C1()), L4), L1), Curve({0, 126, 255}, {0, 94, 250}), BrightnessContrast(-4, 5),
                Then(K[0], C6), Then(K[1], C6), Then(K[2], C6), C6});
}

TEST(OverlayTables, RiseinstagramModified) {
    std::vector<uint8_t> g(768, 0);
    const uint64_t colours[2] = {0xD0BCA4, 0xCDD369};
    const unsigned char positions[2] = {0, 255};
    // ASSERT, since the expected rows below are cut from this table and mean nothing if it was not
    // built.
    ASSERT_EQ(XSundryUtil_MCreateGradientMapTable(colours, positions, 2, g.data()), 0);
    // The gradient's ends are the two colours.
    EXPECT_EQ(g[0], 0xD0);
    // The high byte of a packed colour goes to the first plane, so 0xD0BCA4 puts D0, BC and A4 at
    // entries 0, 256 and 512. The second colour sits at position 255, the last entry of each
    // plane.
    EXPECT_EQ(g[256], 0xBC);
    EXPECT_EQ(g[512], 0xA4);
    EXPECT_EQ(g[255], 0xCD);
    EXPECT_EQ(g[511], 0xD3);
    EXPECT_EQ(g[767], 0x69);
    // The last row is expected to be all zero; Build starts from a zeroed table, so a recipe that
    // leaves that row alone meets this.
    ExpectRows("RiseinstagramModified",
               Build(XRiseinstagramModified_BuildTableRows, XRISEINSTAGRAMMODIFIED_TABLE_ROWS,
                     XRISEINSTAGRAMMODIFIED_WORK_BYTES),
               {Row(g.begin(), g.begin() + 256), Row(g.begin() + 256, g.begin() + 512), Row(g.begin() + 512, g.end()),
                Then(C2(), C1()), Then(C3(), C1()), Then(C4(), C1()), Curve({0, 126, 255}, {0, 94, 250}),
                BrightnessContrast(0, 10), Row(256, 0)});
}

TEST(OverlayTables, RecipesRefuseNull) {
    // Real buffers stand in for the other argument, so the null one is the cause of the refusal.
    // Golden gets two nulls, but its own test passes a null work pointer and succeeds, so there
    // the table pointer is what is refused.
    std::vector<uint8_t> rows(9 * 256), work(4096);
    EXPECT_EQ(XGolden_BuildTableRows(nullptr, nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(XLomography58_BuildTableRows(nullptr, work.data()), XERR_INVALID_PARAM);
    EXPECT_EQ(XLomography58_BuildTableRows(rows.data(), nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(XRiseinstagram_BuildTableRows(rows.data(), nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(XRiseinstagramModified_BuildTableRows(nullptr, work.data()), XERR_INVALID_PARAM);
}

}  // namespace
