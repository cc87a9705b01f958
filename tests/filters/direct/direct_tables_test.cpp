// The direct filters' table rows, without GL: the anchors of their recipes and each row rebuilt
// a second way (in double precision, by plain floor division, or from a tested builder).
#include <math.h>

#include <vector>

#include <gtest/gtest.h>

#include "filters/common/table_checks.h"
#include "filters/direct/xdirectfilters.h"
#include "gltoolkit/xsundryutil.h"

namespace {

using namespace vyrtest::tables;

// Table memory set to 0xAB: an entry the recipe leaves unwritten shows.
std::vector<uint8_t> Build(PFN_XBuildTableRows fn, long rows, long work) { return BuildRows(fn, rows, work, 0xAB); }

TEST(DirectTables, ChalkBoardCurve) {
    std::vector<uint8_t> t = Build(XChalkBoard_BuildTableRows, XCHALKBOARD_TABLE_ROWS, 0);
    // The control points themselves, and 255 at the top.
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[68], 48);
    EXPECT_EQ(t[124], 118);
    EXPECT_EQ(t[175], 199);
    EXPECT_EQ(t[255], 255);
    const std::vector<double> xs = {0, 68, 124, 175, 255}, ys = {0, 48, 118, 199, 255};
    for (int i = 0; i < 256; i++) {
        double v = NaturalSpline(xs, ys, i);
        v = v < 0 ? 0 : (v > 255 ? 255 : v);
        // Single-precision second derivatives against double: at most one level apart.
        EXPECT_NEAR((double)t[i], floor(v), 1.0) << "entry " << i;
        if (i > 0) {
            EXPECT_GE(t[i], t[i - 1]) << "the curve rises, entry " << i;
        }
    }
}

TEST(DirectTables, ColourOutputLevel) {
    std::vector<uint8_t> t = Build(XColour_BuildTableRows, XCOLOUR_TABLE_ROWS, 0);
    for (int i = 0; i < 256; i++) EXPECT_EQ(t[i], (i * 233) / 255) << "entry " << i;
    EXPECT_EQ(t[255], 233);
}

TEST(DirectTables, IzakayaRows) {
    std::vector<uint8_t> t = Build(XIzakaya_BuildTableRows, XIZAKAYA_TABLE_ROWS, XIZAKAYA_WORK_BYTES);
    const uint8_t *row0 = &t[0], *row1 = &t[256], *row2 = &t[512], *row3 = &t[768], *row4 = &t[1024];
    // Row 0: a near-identity power curve followed by the contrast step of contrast 100, which
    // the shared builder makes alone for brightness 0.
    uint8_t bc[256];
    ASSERT_EQ(XSundryUtil_MCreateBrightnessContrastTable(0, 100, bc), 0);
    EXPECT_EQ(row0[0], 0);
    EXPECT_EQ(row0[255], 255);
    for (int j = 0; j < 256; j++) {
        EXPECT_NEAR(row0[j], bc[j], 2) << "row 0 entry " << j;
        if (j > 0) {
            EXPECT_GE(row0[j], row0[j - 1]) << "row 0 rises, entry " << j;
        }
    }
    for (int j = 0; j < 256; j++) {
        EXPECT_EQ(row1[j], (int)floor(j * 250.0 / 256.0)) << "row 1 entry " << j;
        const int l1 = (int)fmin(255.0, floor(255.0 * j / 229.0));
        const int l2 = l1 <= 25 ? 0 : (int)floor(255.0 * (l1 - 25) / 230.0);
        EXPECT_EQ(row2[j], l2) << "row 2 entry " << j;
        EXPECT_EQ(row3[j], j) << "row 3 is the identity";
        const int r4 = j <= 19 ? 0 : (int)fmin(255.0, floor(255.0 * (j - 19) / 236.0));
        EXPECT_EQ(row4[j], r4) << "row 4 entry " << j;
    }
    EXPECT_EQ(row1[255], 249);
    EXPECT_EQ(row2[0], 0);
    EXPECT_EQ(row2[255], 255);
    EXPECT_EQ(row4[19], 0);
    EXPECT_EQ(row4[254], 253);
    EXPECT_EQ(row4[255], 255);
}

// Lomomagic rebuilt with floor division in double precision and plain clamping.
double Clip(double v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
double Sh20(double v) { return floor(v / 1048576.0); }
double Piece(double x, double x0, double c0, double c1, double c2, double c3) {
    double d = x - x0;
    return Clip(Sh20(c0 + c1 * d + c2 * d * d + c3 * d * d * d));
}
double LastStage(double x) {
    if (x <= 30) return Piece(x, 0, 0, 550193, 0, 131);
    if (x <= 102) return Piece(x, 31, 20971520, 929115, 12223, -79);
    return Piece(x, 103, 121634816, 1455993, -4905, 10);
}

TEST(DirectTables, LomomagicRows) {
    std::vector<uint8_t> t = Build(XLomomagic_BuildTableRows, XLOMOMAGIC_TABLE_ROWS, XLOMOMAGIC_WORK_BYTES);
    for (int i = 0; i < 256; i++) {
        double a = Clip(floor((276.0 * i - 4978.0) / 256.0)), b = Clip(floor((269.0 * i - 3237.0) / 256.0));
        double r = a <= 29 ? 0 : (a <= 143 ? Piece(a, 30, 0, 1151181, 0, 7)
                                           : (a <= 201 ? Piece(a, 144, 142606336, 1450434, 2625, -62)
                                                       : Piece(a, 202, 223346688, 1123105, -8268, 52)));
        double g = b <= 127 ? Piece(b, 0, 0, 844436, 0, 11)
                            : (b <= 199 ? Piece(b, 128, 133169152, 1432279, 4592, -70)
                                        : Piece(b, 200, 233832448, 999082, -10609, 64));
        double bl = i <= 24 ? Piece(i, 0, 0, 1823955, 0, -166)
                            : (i <= 142 ? Piece(i, 25, 42991616, 1511081, -12514, 52)
                                        : Piece(i, 143, 133169152, 747250, 6041, -17));
        EXPECT_EQ(t[i], (int)LastStage(r)) << "row 0 entry " << i;
        EXPECT_EQ(t[256 + i], (int)LastStage(g)) << "row 1 entry " << i;
        EXPECT_EQ(t[512 + i], (int)LastStage(bl)) << "row 2 entry " << i;
    }
    // Black stays black in every row.
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[256], 0);
    EXPECT_EQ(t[512], 0);
}

TEST(DirectTables, RecipesRefuseNullRows) {
    uint8_t work[XIZAKAYA_WORK_BYTES] = {};
    EXPECT_NE(XChalkBoard_BuildTableRows(nullptr, nullptr), 0);
    EXPECT_NE(XColour_BuildTableRows(nullptr, nullptr), 0);
    EXPECT_NE(XIzakaya_BuildTableRows(nullptr, work), 0);
    EXPECT_NE(XLomomagic_BuildTableRows(nullptr, work), 0);
    uint8_t rows[5 * 256];
    EXPECT_NE(XIzakaya_BuildTableRows(rows, nullptr), 0);
    EXPECT_NE(XLomomagic_BuildTableRows(rows, nullptr), 0);
}

}  // namespace
