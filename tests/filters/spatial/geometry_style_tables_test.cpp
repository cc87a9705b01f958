// Constant blocks and tables of Fisheye, Mirror, Cartoon, Sketch, Mosaic and Kaleidoscope,
// without GL: the anchors, a second computation of each table, and extreme settings.
#include <limits.h>
#include <math.h>
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "filters/spatial/xspatialfilters.h"

namespace {

// Starts a block from all zero bytes. The tests below expect exact zeros in some elements and scan
// the whole block, so stack garbage must never reach them.
_tag_XEffect_DefaultConstant Zero() {
    _tag_XEffect_DefaultConstant c;
    memset(&c, 0, sizeof(c));
    return c;
}

// Walks the block as one flat array of floats. This works only while fEffectParam is the first
// member and the block holds nothing but floats; the count comes from sizeof, so an added float
// member is scanned too. Start from Zero(), or elements that a fill leaves alone are read
// uninitialised.
bool AllFinite(const _tag_XEffect_DefaultConstant& c) {
    const float* f = &c.fEffectParam[0];
    for (size_t i = 0; i < sizeof(c) / sizeof(float); i++)
        if (!isfinite(f[i])) return false;
    return true;
}

// ------------------------------------------------------------------------------ Fisheye

TEST(FisheyeConstants, FullHdFrame) {
    _tag_XEffect_DefaultConstant c = Zero();
    // Strength 100 becomes the exponent 100 / 100 = 1. The aspect is 1920 / 1080 = 1.7777778 and
    // its half, 0.8888889, is the centre's x. The third value is 1 / (0.8888889 squared + 0.25) =
    // 0.96142435, which scales the squared distance from centre to corner to exactly 1, so the
    // corners stay in place.
    XFisheye_FillConstants(1920, 1080, 100, &c);
    EXPECT_FLOAT_EQ(c.fEffectParam[0], 1.0f);
    EXPECT_FLOAT_EQ(c.fEffectParam[1], 0.8888889f);
    EXPECT_FLOAT_EQ(c.fEffectParam[2], 0.96142435f);
    EXPECT_EQ(c.fEffectParam[3], 0.0f);
    EXPECT_FLOAT_EQ(c.fAssistEffParam2[0], 1.7777778f);
    EXPECT_EQ(c.fAssistEffParam2[1], 1.0f);
    EXPECT_EQ(c.fAssistEffParam2[2], 0.0f);
    EXPECT_EQ(c.fAssistEffParam2[3], 0.0f);
}

TEST(FisheyeConstants, StrengthAbove150ActsAs150AndNoHeightStaysFinite) {
    _tag_XEffect_DefaultConstant c = Zero();
    // The exponent would be 10 without the cap; 1000 and 150 both have to give 150 / 100 = 1.5.
    XFisheye_FillConstants(1920, 1080, 1000, &c);
    EXPECT_FLOAT_EQ(c.fEffectParam[0], 1.5f);
    XFisheye_FillConstants(1920, 1080, 150, &c);
    EXPECT_FLOAT_EQ(c.fEffectParam[0], 1.5f);
    c = Zero();
    // Width over height would be 0 / 0 here. The aspect falls back to 1, so no NaN reaches the
    // later terms that are derived from it.
    XFisheye_FillConstants(0, 0, 100, &c);  // no frame yet
    EXPECT_TRUE(AllFinite(c));
    EXPECT_EQ(c.fAssistEffParam2[0], 1.0f);
}

// ------------------------------------------------------------------------------ Mirror

TEST(MirrorConstants, AngleSelectsTheAxis) {
    // The z value picks the axis, 1 for vertical and 0 for horizontal, from the cosine of the
    // angle. In floating point the cosine of 90 or 270 degrees is a tiny number instead of 0,
    // hence a tolerance; at 45 degrees it is 0.707 and at 180 it is -1, both far from it.
    struct Row {
        int angle, mode;
        float z;
        const char* why;
    } rows[] = {
        {0, 0, 0.0f, "horizontal mirror, what every frame draws"},
        {90, 0, 1.0f, "cos 90 degrees within 1e-6 of 0: vertical"},
        {270, 1, 1.0f, "270 degrees: vertical, the mode is carried"},
        {180, 1, 0.0f, "180 degrees: horizontal, mode 1 reflects the left half"},
        {45, 0, 0.0f, "45 degrees: horizontal"},
    };
    for (const Row& r : rows) {
        _tag_XEffect_DefaultConstant c = Zero();
        XMirror_FillConstants(1280, 720, r.angle, r.mode, &c);
        EXPECT_FLOAT_EQ(c.fEffectParam[0], 0.5f) << r.why;
        EXPECT_FLOAT_EQ(c.fEffectParam[1], 1.0f) << r.why;
        EXPECT_EQ(c.fEffectParam[2], r.z) << r.why;
        // The mode travels as a float whichever axis was chosen, so it is checked on every row.
        EXPECT_EQ(c.fEffectParam[3], (float)r.mode) << r.why;
        EXPECT_EQ(c.fImgSize[0], 1280.0f);
        EXPECT_EQ(c.fImgSize[1], 720.0f);
    }
    _tag_XEffect_DefaultConstant c = Zero();
    // The mirror line at 0.5 is in texture coordinates and does not depend on the frame, so an
    // empty frame must give the same value.
    XMirror_FillConstants(0, 0, 0, 0, &c);
    EXPECT_TRUE(AllFinite(c));
    EXPECT_EQ(c.fEffectParam[0], 0.5f);
}

// ------------------------------------------------------------------------------ Cartoon, Sketch

TEST(CartoonConstants, EveryFrameBlock) {
    _tag_XEffect_DefaultConstant c = Zero();
    // With the radius 5 in element 2, element 3 is (5 + 1) >> 1 = 3, and 121 is (2 * 5 + 1)
    // squared. The threshold of 11 grey levels is stored on the 0 to 1 scale, as 11 / 255.
    XCartoon_FillConstants(640, 480, XCARTOON_RADIUS, XCARTOON_THRESHOLD, &c);
    EXPECT_EQ(c.fEffectParam[0], 121.0f);
    EXPECT_FLOAT_EQ(c.fEffectParam[1], 11.0f / 255.0f);
    EXPECT_EQ(c.fEffectParam[2], 5.0f);
    EXPECT_EQ(c.fEffectParam[3], 3.0f);
    EXPECT_EQ(c.fImgSize[0], 640.0f);
    EXPECT_EQ(c.fImgSize[1], 480.0f);
}

TEST(SketchConstants, OffsetsOfFiveAndTwoTexels) {
    _tag_XEffect_DefaultConstant c = Zero();
    // Offsets are stored in texture coordinates, so x offsets divide by the width and y offsets by
    // the height: 5 / 640 = 0.0078125 across, but 5 / 480 = 0.0104167 down. The sampling distance
    // then stays the same number of texels on both axes.
    XSketch_FillConstants(640, 480, XSKETCH_RADIUS, &c);
    EXPECT_FLOAT_EQ(c.fEffectParam[0], 5.0f / 640.0f);
    EXPECT_FLOAT_EQ(c.fEffectParam[1], 5.0f / 480.0f);
    EXPECT_FLOAT_EQ(c.fEffectParam[2], 2.0f / 640.0f);
    EXPECT_FLOAT_EQ(c.fEffectParam[3], 2.0f / 480.0f);
    c = Zero();
    XSketch_FillConstants(0, 0, 5, &c);
    EXPECT_TRUE(AllFinite(c));
}

TEST(SketchTable, EveryEntryIsTheIntegerQuotient) {
    // Each row is 256 entries wide: the row is the divisor (the blurred grey) and the column the
    // pixel's own grey.
    std::vector<uint8_t> t(XSKETCH_TABLE_ROWS * 256, 0);
    ASSERT_EQ(XSketch_BuildTableRows(t.data(), nullptr), 0);
    for (int d = 0; d < 256; d++)
        for (int c = 0; c < 256; c++) {
            // Row 0 would divide by zero, so it uses 255 instead. Its entries then equal their
            // column number, as c * 255 / 255 = c, except for column 0.
            const int D = d >= 1 ? d : 255;
            // The division truncates and the result is capped: row 100 holds 50 * 255 / 100 = 127
            // at entry 50, and 255 at entry 150, where the quotient is 382. Entry 0 is 255 in
            // every row, although the quotient would be 0.
            const int want = c == 0 ? 255 : (c * 255 / D > 255 ? 255 : c * 255 / D);
            ASSERT_EQ(t[d * 256 + c], want) << "row " << d << " entry " << c;
        }
    EXPECT_EQ(XSketch_BuildTableRows(nullptr, nullptr), XERR_INVALID_PARAM);
}

// ------------------------------------------------------------------------------ Mosaic

TEST(MosaicBlock, RoundedUpToAPowerOfTwo) {
    // The result lies between 1 and 256. 9 goes up to 16 and 129 to 256, while powers of two stay.
    // Zero gives 1 here; the default of 8 for a zero setting is applied before this function is
    // called. LONG_MAX has no larger power of two that fits in a long, so the cap must act before
    // any rounding up can overflow.
    struct Row {
        long asked, size;
    } rows[] = {{5, 8},     {8, 8},     {9, 16},         {1000, 256},  {-3, 1},       {0, 1},       {1, 1},
                {2, 2},     {3, 4},     {4, 4},          {17, 32},     {33, 64},      {65, 128},    {128, 128},
                {129, 256}, {256, 256}, {LONG_MAX, 256}, {LONG_MIN, 1}, {INT_MAX, 256}, {INT_MIN, 1}};
    for (const Row& r : rows) EXPECT_EQ(XMosaic_BlockSize(r.asked), r.size) << "asked " << r.asked;
}

TEST(MosaicConstants, HdFrameBlock8AndEmptyFrame) {
    XEFFECT_MOSAIC_PARAM p = {8, 1280, 720};
    _tag_XEffect_DefaultConstant c = Zero();
    // Zero() alone could not show that the fill clears these eight elements, so they start at 7
    // and the zeros checked further down must have been written.
    for (int i = 8; i < 16; i++) (&c.fEffectParam[0])[i] = 7.0f;  // cleared by the fill
    XMosaic_FillConstants(&p, &c);
    // The first pair counts blocks, 1280 / 8 = 160 and 720 / 8 = 90. The second pair is the size
    // of a block in texture coordinates, 8 / 1280 = 0.00625 and 8 / 720 = 0.01111.
    EXPECT_FLOAT_EQ(c.fEffectParam[0], 160.0f);
    EXPECT_FLOAT_EQ(c.fEffectParam[1], 90.0f);
    EXPECT_FLOAT_EQ(c.fEffectParam[2], 0.00625f);
    // The literal is cut after seven decimals, about 1.1e-8 short of 8 / 720. That is more than
    // EXPECT_FLOAT_EQ allows at this size, hence the explicit tolerance.
    EXPECT_NEAR(c.fEffectParam[3], 0.0111111f, 1e-7f);
    for (int i = 8; i < 16; i++) EXPECT_EQ((&c.fEffectParam[0])[i], 0.0f) << i;
    EXPECT_EQ(c.fImgSize[0], 1280.0f);
    EXPECT_EQ(c.fImgSize[1], 720.0f);
    // Both divisors are zero here: the block size for the counts, and the frame size for the
    // steps.
    XEFFECT_MOSAIC_PARAM none = {0, 0, 0};
    c = Zero();
    XMosaic_FillConstants(&none, &c);
    EXPECT_TRUE(AllFinite(c));
}

TEST(MosaicParam, AnyFieldCounts) {
    // One field is changed at a time, with b reset from a in between, so a field that the
    // comparison skips cannot hide behind another that differs.
    XEFFECT_MOSAIC_PARAM a = {8, 64, 48};
    XEFFECT_MOSAIC_PARAM b = a;
    EXPECT_EQ(XMosaic_ParamDiffers(&a, &b), 0);
    b.lBlockSize = 9;
    EXPECT_EQ(XMosaic_ParamDiffers(&a, &b), 1);
    b = a;
    b.lWidth = 65;
    EXPECT_EQ(XMosaic_ParamDiffers(&a, &b), 1);
    b = a;
    b.lHeight = 47;
    EXPECT_EQ(XMosaic_ParamDiffers(&a, &b), 1);
}

// ------------------------------------------------------------------------------ Kaleidoscope

XEFFECT_KALEIDOSCOPE_PARAM Kparam(long r, long cx, long cy, long type, int angle, long w, long h) {
    XEFFECT_KALEIDOSCOPE_PARAM p;
    // Clears the keep-size flag and the reserved value, which have no argument here.
    memset(&p, 0, sizeof(p));
    p.lRadius = r;
    p.lCenterX = cx;
    p.lCenterY = cy;
    p.lType = type;
    p.lAngle = angle;
    // These are the sides of the working image, which is the frame turned: a 1280 x 720 frame
    // needs w = 720 and h = 1280.
    p.lWidth = w;
    p.lHeight = h;
    return p;
}

// The buffer starts as 0xEE. The contrast flag is the top bit of a texel's second byte, so a texel
// that the builder skips decodes as flagged and trips the tests that expect no flag. EXPECT is
// used because ASSERT cannot return from a function with a result. Both sides must be positive.
std::vector<uint8_t> Table(const XEFFECT_KALEIDOSCOPE_PARAM& p) {
    std::vector<uint8_t> t((size_t)p.lWidth * p.lHeight * 4, 0xEE);
    EXPECT_EQ(XKaleidoscope_BuildTable(&p, t.data()), 0);
    return t;
}

// Goes through XKaleidoscope_MakeParam instead of Kparam, so the table tests follow the real
// defaults: radius 150, centre (360, 640), type 0, angle 15 on a 720 x 1280 working image.
XEFFECT_KALEIDOSCOPE_PARAM DefaultHd() {
    const int32_t zeros[10] = {0};
    XEFFECT_KALEIDOSCOPE_PARAM p;
    XKaleidoscope_MakeParam(zeros, 1280, 720, &p);
    return p;
}

// Signed distance of (x, y) from the side a-b of the triangle, positive on the side of c.
double SideDistance(const float* a, const float* b, const float* c, double x, double y) {
    // Turns the side by 90 degrees to get its normal, then scales it to length 1 so that the dot
    // product below is a distance in pixels. For a = (0, 0), b = (10, 0), c = (5, 5) the normal is
    // (0, 1), and the point (3, 2) gives 2. The points a and b must differ, or the division yields
    // NaN.
    double nx = -(b[1] - a[1]), ny = b[0] - a[0];
    const double len = sqrt(nx * nx + ny * ny);
    nx /= len;
    ny /= len;
    // Points the normal at the third corner, so the sign does not depend on the order in which the
    // corners are listed.
    if (nx * (c[0] - a[0]) + ny * (c[1] - a[1]) < 0) nx = -nx, ny = -ny;
    return nx * (x - a[0]) + ny * (y - a[1]);
}
// The smallest distance from the three sides: positive inside the triangle.
double InsideTriangle(const XKaleidoscopeGeometry& g, double x, double y) {
    // Outside, the value is measured to the extended line of a side. Beyond a corner its size can
    // therefore be less than the true distance to the triangle, but the sign still holds.
    const float(*P)[2] = g.fCorner;
    const double d0 = SideDistance(P[0], P[1], P[2], x, y), d1 = SideDistance(P[1], P[2], P[0], x, y),
                 d2 = SideDistance(P[0], P[2], P[1], x, y);
    return fmin(d0, fmin(d1, d2));
}

TEST(KaleidoscopeParam, DefaultsForAnHdFrame) {
    const int32_t zeros[10] = {0};
    XEFFECT_KALEIDOSCOPE_PARAM p;
    XKaleidoscope_MakeParam(zeros, 1280, 720, &p);
    EXPECT_EQ(p.lWidth, 720);  // the working image is the frame turned
    EXPECT_EQ(p.lHeight, 1280);
    EXPECT_EQ(p.lRadius, 150);
    // The default centre is the middle of the turned image, 720 / 2 and 1280 / 2, not of the
    // frame.
    EXPECT_EQ(p.lCenterX, 360);
    EXPECT_EQ(p.lCenterY, 640);
    EXPECT_EQ(p.lType, 0);
    EXPECT_EQ(p.lAngle, 15);
    // A type alone does not leave the defaults, which bring type 0.
    const int32_t typeOnly[10] = {0, 0, 0, 2, 0, 1, 9, 0, 0, 0};
    // Radius, centre, type and angle fall back to the defaults as a group, so the 2 is dropped.
    // The keep-size flag (sixth value) and the seventh value pass through all the same.
    XKaleidoscope_MakeParam(typeOnly, 1280, 720, &p);
    EXPECT_EQ(p.lType, 0);
    EXPECT_EQ(p.bKeepSize, 1u);
    EXPECT_EQ(p.dwReserved, 9u);
    const int32_t set[10] = {100, 10, 20, 2, -30, 0, 0, 0, 0, 0};
    XKaleidoscope_MakeParam(set, 640, 480, &p);
    EXPECT_EQ(p.lRadius, 100);
    EXPECT_EQ(p.lCenterX, 10);
    EXPECT_EQ(p.lCenterY, 20);
    EXPECT_EQ(p.lType, 2);
    // The angle is kept as given. It is reduced only when the table is built, so records with
    // equivalent angles still compare as different.
    EXPECT_EQ(p.lAngle, -30);
    XKaleidoscope_MakeParam(nullptr, 640, 480, &p);  // no output description: the defaults
    EXPECT_EQ(p.lRadius, 150);
}

TEST(KaleidoscopeParam, WhatCountsForTheTable) {
    const XEFFECT_KALEIDOSCOPE_PARAM a = Kparam(50, 10, 20, 1, 30, 64, 48);
    XEFFECT_KALEIDOSCOPE_PARAM b = a;
    b.bKeepSize = 1;
    b.dwReserved = 77;
    EXPECT_EQ(XKaleidoscope_TableDiffers(&a, &b), 0) << "keep-size flag and seventh value do not count";
    // Pointers to members let one loop raise each field by 1. The angle is an int, not a long, so
    // it cannot join this list and is checked after the loop.
    long XEFFECT_KALEIDOSCOPE_PARAM::*fields[] = {
        &XEFFECT_KALEIDOSCOPE_PARAM::lRadius, &XEFFECT_KALEIDOSCOPE_PARAM::lCenterX,
        &XEFFECT_KALEIDOSCOPE_PARAM::lCenterY, &XEFFECT_KALEIDOSCOPE_PARAM::lType,
        &XEFFECT_KALEIDOSCOPE_PARAM::lWidth, &XEFFECT_KALEIDOSCOPE_PARAM::lHeight};
    for (auto f : fields) {
        b = a;
        b.*f += 1;
        EXPECT_EQ(XKaleidoscope_TableDiffers(&a, &b), 1);
    }
    b = a;
    b.lAngle = 31;
    EXPECT_EQ(XKaleidoscope_TableDiffers(&a, &b), 1);
}

TEST(KaleidoscopeConstants, ContrastPairByType) {
    // The pair is a black level z and a gain w = 1 / (1 - z), applied as (colour - z) * w, so z
    // maps to 0 and 1 stays 1. Types 0 and 1 use 20 / 255 and 255 / 235; type 2 uses 50 / 255 and
    // 255 / 205. Any other type tested takes the weaker pair.
    struct Row {
        long type;
        float z, w;
    } rows[] = {{0, 0.078431375f, 1.0851064f}, {1, 0.078431375f, 1.0851064f}, {2, 0.19607843f, 1.2439024f},
                {7, 0.078431375f, 1.0851064f}, {-1, 0.078431375f, 1.0851064f}};
    for (const Row& r : rows) {
        XEFFECT_KALEIDOSCOPE_PARAM p = Kparam(150, 0, 0, r.type, 15, 720, 1280);
        _tag_XEffect_DefaultConstant c = Zero();
        XKaleidoscope_FillConstants(&p, &c);
        EXPECT_FLOAT_EQ(c.fEffectParam[0], 1.0f / 720.0f);
        EXPECT_FLOAT_EQ(c.fEffectParam[1], 1.0f / 1280.0f);
        EXPECT_FLOAT_EQ(c.fEffectParam[2], r.z) << "type " << r.type;
        EXPECT_FLOAT_EQ(c.fEffectParam[3], r.w) << "type " << r.type;
        EXPECT_EQ(c.fImgSize[0], 720.0f);
        EXPECT_EQ(c.fImgSize[1], 1280.0f);
    }
    // The first two constants are 1 / width and 1 / height, which must not become infinite without
    // a working image.
    XEFFECT_KALEIDOSCOPE_PARAM none = Kparam(150, 0, 0, 0, 15, 0, 0);
    _tag_XEffect_DefaultConstant c = Zero();
    XKaleidoscope_FillConstants(&none, &c);
    EXPECT_TRUE(AllFinite(c));
}

TEST(KaleidoscopeGeometry, DefaultCellAndCorners) {
    XEFFECT_KALEIDOSCOPE_PARAM p = DefaultHd();
    XKaleidoscopeGeometry g;
    XKaleidoscope_GetGeometry(&p, &g);
    // The cell comes from the radius in whole pixels: trunc(1.5 * 150) = 225 rows, and
    // trunc(sqrt(3) * 225) = trunc(389.7) = 389 columns.
    EXPECT_EQ(g.lCellRows, 225);
    EXPECT_EQ(g.lCellCols, 389);
    EXPECT_EQ(g.bDegenerate, 0);
    // The corners lie on a circle of radius 150 around (360, 640) at 15, 135 and 255 degrees. The
    // first is 360 + 150 * cos 15 = 504.9 and 640 + 150 * sin 15 = 678.8.
    const float want[3][2] = {{504.9f, 678.8f}, {253.9f, 746.1f}, {321.2f, 495.1f}};
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(g.fCorner[k][0], want[k][0], 0.05f) << "P" << k;
        EXPECT_NEAR(g.fCorner[k][1], want[k][1], 0.05f) << "P" << k;
    }
}

TEST(KaleidoscopeTexel, EncodingRoundTrip) {
    // The codes cover both ends of the 15-bit range and the step from 127 to 128. Y is the
    // complement of X, so swapped or mixed coordinates would show.
    const long codes[] = {0, 1, 127, 128, 5000, 32766, 32767};
    for (long x : codes)
        for (long flag = 0; flag < 2; flag++) {
            uint8_t t[4];
            XKaleidoscope_EncodeTexel(x, 32767 - x, flag, t);
            long X, Y, F;
            XKaleidoscope_DecodeTexel(t, &X, &Y, &F);
            EXPECT_EQ(X, x);
            EXPECT_EQ(Y, 32767 - x);
            EXPECT_EQ(F, flag);
            // The flag shares the second byte with a coordinate, which is why coordinates stop at
            // 32767: one more bit would overwrite it.
            EXPECT_EQ(t[1] >= 128, flag == 1);
        }
    uint8_t t[4];
    // At five units a pixel the range ends at 6553.4 pixels. Values beyond it are clamped instead
    // of wrapping into the flag bit or to the other side of the image.
    XKaleidoscope_EncodeTexel(-5, 40000, 0, t);  // held to the 15-bit range
    long X, Y;
    XKaleidoscope_DecodeTexel(t, &X, &Y, nullptr);
    EXPECT_EQ(X, 0);
    EXPECT_EQ(Y, 32767);
}

struct TableCase {
    const char* name;
    XEFFECT_KALEIDOSCOPE_PARAM p;
};

// Cases shared by the reference and seam tests. They cover the three types, a centre away from the
// middle, angles that are negative or not below 120 in size, and radius 1, whose cell shrinks to
// one row and one column.
std::vector<TableCase> TableCases() {
    return {
        {"default_720x1280", DefaultHd()},
        {"type1_720x1280", Kparam(150, 360, 640, 1, 15, 720, 1280)},
        {"type2_angle47", Kparam(120, 300, 500, 2, 47, 640, 960)},
        {"small_off_centre", Kparam(20, 40, 30, 1, 100, 96, 64)},
        {"negative_angle", Kparam(33, 64, 64, 2, -250, 128, 128)},
        {"unit_radius", Kparam(1, 10, 10, 1, 0, 32, 32)},
    };
}

// The fixed-point table against the double-precision reference, texel by texel: texel (x, y)
// stands for the point (x, y) of the working image.
TEST(KaleidoscopeTable, FixedPointMatchesReference) {
    for (const TableCase& tc : TableCases()) {
        const XEFFECT_KALEIDOSCOPE_PARAM& p = tc.p;
        std::vector<uint8_t> t = Table(p);
        // All differences are in table units, a fifth of a pixel each.
        long far = 0, flagDiff = 0, worst = 0;
        const long n = p.lWidth * p.lHeight;
        for (long y = 0; y < p.lHeight; y++)
            for (long x = 0; x < p.lWidth; x++) {
                long X, Y, F;
                XKaleidoscope_DecodeTexel(&t[(y * p.lWidth + x) * 4], &X, &Y, &F);
                double sx, sy;
                long rf, region;
                XKaleidoscope_ReferenceSource(&p, (double)x, (double)y, &sx, &sy, &rf, &region);
                // The exact point is rounded to units and held to the range of the encoding, as
                // the table's own values are: 10.25 pixels give floor(51.75) = 51. Without the
                // clamp, a source left of the image would count as a large error.
                long RX = (long)floor(5 * sx + 0.5), RY = (long)floor(5 * sy + 0.5);
                RX = RX < 0 ? 0 : (RX > 32767 ? 32767 : RX);
                RY = RY < 0 ? 0 : (RY > 32767 ? 32767 : RY);
                const long d = labs(X - RX) > labs(Y - RY) ? labs(X - RX) : labs(Y - RY);
                if (d > worst) worst = d;
                // One unit is allowed for rounding, since two roundings of nearly the same point
                // can land on neighbouring units.
                if (d > 1) far++;
                if (F != rf) flagDiff++;
            }
        // The table reads a tile of whole-pixel entries: inside the tile interpolated with
        // 8-bit fractions (a fifth of a pixel of the exact point), on the tile's outer rows and
        // columns the nearest entry (up to a pixel off, at most 2/A + 2/B of the texels), and
        // where a texel lies on a line between two parts of a cell the two parts map such a
        // point to places a few pixels apart (the cell is measured in whole pixels).
        XKaleidoscopeGeometry g;
        XKaleidoscope_GetGeometry(&p, &g);
        // The share of texels that may be off. For the default cell it is 2.5 / 225 + 2.5 / 389 =
        // 0.0175, which with n / 200 allows 20770 of 921600 texels. For radius 1 the share exceeds
        // 1, so only the limit on the worst difference still binds. A cell without rows or columns
        // must not be divided by.
        const double border = g.lCellRows > 0 && g.lCellCols > 0 ? 2.5 / g.lCellRows + 2.5 / g.lCellCols : 1.0;
        // 25 units are five pixels, the same limit that the seam test puts on a jump.
        EXPECT_LE(worst, 25) << tc.name;
        EXPECT_LE(far, (long)(n * border) + n / 200) << tc.name;
        // A flag can differ only on such lines and in the tile's outer rows and columns.
        EXPECT_LE(flagDiff, (long)(n * border / 2) + n / 100) << tc.name;
    }
}

TEST(KaleidoscopeTable, DefaultSourcesLieInTheTriangleAndItsInsideIsItself) {
    XEFFECT_KALEIDOSCOPE_PARAM p = DefaultHd();
    XKaleidoscopeGeometry g;
    XKaleidoscope_GetGeometry(&p, &g);
    std::vector<uint8_t> t = Table(p);
    double worstOutside = 0.0, worstIdentity = 0.0;
    for (long y = 0; y < p.lHeight; y++)
        for (long x = 0; x < p.lWidth; x++) {
            long X, Y, F;
            XKaleidoscope_DecodeTexel(&t[(y * p.lWidth + x) * 4], &X, &Y, &F);
            EXPECT_EQ(F, 0);
            const double sx = X / 5.0, sy = Y / 5.0;
            worstOutside = fmin(worstOutside, InsideTriangle(g, sx, sy));
            // Texels within a pixel of a side are left out, as they may belong to the mirrored
            // copy next to it.
            if (InsideTriangle(g, x, y) > 1.0) worstIdentity = fmax(worstIdentity, hypot(sx - x, sy - y));
        }
    EXPECT_GE(worstOutside, -1.0) << "a source point lies outside the triangle";
    // Within two pixels: the cell is measured in whole pixels (B = 389 for 389.7), and the
    // tile's outer rows and columns take the nearest whole-pixel entry.
    EXPECT_LE(worstIdentity, 2.0) << "the triangle itself is drawn where it stands";
}

// Mirrored copies meet edge to edge: the source points of neighbouring texels are neighbours
// too (no seam where two copies meet).
TEST(KaleidoscopeTable, CopiesMeetWithoutSeams) {
    for (const TableCase& tc : TableCases()) {
        const XEFFECT_KALEIDOSCOPE_PARAM& p = tc.p;
        if (p.lRadius < 10) continue;  // sub-pixel cells: every texel is a seam
        std::vector<uint8_t> t = Table(p);
        double worst = 0.0;
        long wx = -1, wy = -1;
        // Each texel is compared with its right and lower neighbours, so both loops stop one short
        // of the edge.
        for (long y = 0; y + 1 < p.lHeight; y++)
            for (long x = 0; x + 1 < p.lWidth; x++) {
                long X0, Y0, X1, Y1, X2, Y2;
                XKaleidoscope_DecodeTexel(&t[(y * p.lWidth + x) * 4], &X0, &Y0, nullptr);
                XKaleidoscope_DecodeTexel(&t[(y * p.lWidth + x + 1) * 4], &X1, &Y1, nullptr);
                XKaleidoscope_DecodeTexel(&t[((y + 1) * p.lWidth + x) * 4], &X2, &Y2, nullptr);
                // Points held to the encoding's range (negative coordinates) are not compared.
                if (X0 == 0 || Y0 == 0 || X1 == 0 || Y1 == 0 || X2 == 0 || Y2 == 0) continue;
                const double d = fmax(hypot(X1 - X0, Y1 - Y0), hypot(X2 - X0, Y2 - Y0)) / 5.0;
                if (d > worst) worst = d, wx = x, wy = y;
            }
        // Neighbours are a pixel apart; where copies meet, a few pixels, because the cell is
        // measured in whole pixels (A = trunc(1.5 r), B = trunc(sqrt(3) A)). A copy mirrored
        // the wrong way round would jump by tens of pixels there.
        EXPECT_LE(worst, 5.0) << tc.name << ": jump of " << worst << " pixels at texel (" << wx << ", " << wy << ")";
    }
}

TEST(KaleidoscopeTable, AngleIsTakenModulo120) {
    XEFFECT_KALEIDOSCOPE_PARAM p = DefaultHd();
    std::vector<uint8_t> t15 = Table(p);
    // These are 15 plus 120 times 1, -1, 2 and 100. A turn by 120 degrees moves the triangle's
    // corners onto each other. In C++ -105 % 120 is still -105, so a negative remainder has to be
    // brought up to 15 as well. The tables must match byte for byte.
    for (int angle : {135, -105, 255, 15 + 120 * 100}) {
        p.lAngle = angle;
        EXPECT_EQ(Table(p), t15) << "angle " << angle;
    }
}

TEST(KaleidoscopeTable, ContrastCellsByType) {
    XEFFECT_KALEIDOSCOPE_PARAM p = Kparam(100, 320, 480, 0, 15, 640, 960);
    XKaleidoscopeGeometry g;
    // Taken once for all types, as the corners depend on radius, centre and angle; the type only
    // decides which copies are flagged.
    XKaleidoscope_GetGeometry(&p, &g);
    for (long type : {0L, 1L, 2L, 5L}) {
        p.lType = type;
        std::vector<uint8_t> t = Table(p);
        long flagged = 0, insideFlagged = 0, outsideUnflagged = 0;
        for (long y = 0; y < p.lHeight; y++)
            for (long x = 0; x < p.lWidth; x++) {
                long F;
                XKaleidoscope_DecodeTexel(&t[(y * p.lWidth + x) * 4], nullptr, nullptr, &F);
                flagged += F;
                // A flag comes from the whole-pixel tile entry at the texel's position: two
                // pixels' margin around the triangle's sides.
                const double in = InsideTriangle(g, (double)x, (double)y);
                if (in > 2.0 && F) insideFlagged++;
                if (in < -2.0 && !F) outsideUnflagged++;
            }
        const long n = p.lWidth * p.lHeight;
        if (type == 0 || type == 5) {
            EXPECT_EQ(flagged, 0) << "type " << type << " flags nothing";
        } else if (type == 1) {
            // Multiplies before dividing, since 4 / 10 alone is 0 in integers. With 614400 texels
            // the count must lie between 245760 and 368640.
            EXPECT_GT(flagged, n * 4 / 10) << "type 1: half the copies";
            EXPECT_LT(flagged, n * 6 / 10) << "type 1: half the copies";
        } else {
            EXPECT_EQ(insideFlagged, 0) << "type 2 leaves the triangle itself";
            EXPECT_EQ(outsideUnflagged, 0) << "type 2 raises every copy";
        }
    }
}

TEST(KaleidoscopeTable, RadiusBelowOneIsTheIdentity) {
    // LONG_MIN has no positive counterpart in a long, so the radius must be tested without
    // negating it.
    for (long r : {0L, -5L, LONG_MIN}) {
        // Type 2 would flag every copy in a regular table; the identity has to ignore the type and
        // flag nothing.
        XEFFECT_KALEIDOSCOPE_PARAM p = Kparam(r, 30, 20, 2, 15, 64, 48);
        XKaleidoscopeGeometry g;
        XKaleidoscope_GetGeometry(&p, &g);
        EXPECT_EQ(g.bDegenerate, 1);
        std::vector<uint8_t> t = Table(p);
        for (long y = 0; y < p.lHeight; y++)
            for (long x = 0; x < p.lWidth; x++) {
                long X, Y, F;
                XKaleidoscope_DecodeTexel(&t[(y * p.lWidth + x) * 4], &X, &Y, &F);
                // The identity stores texel centres, so a linear sample returns the texel itself:
                // texel 0 holds floor(2.5 + 0.5) = 3 and texel 1 holds 8. The regular table maps
                // the point (x, y) without the half.
                ASSERT_EQ(X, (long)floor(5 * (x + 0.5) + 0.5));
                ASSERT_EQ(Y, (long)floor(5 * (y + 0.5) + 0.5));
                ASSERT_EQ(F, 0);
            }
    }
}

TEST(KaleidoscopeTable, ExtremeSettingsAreSound) {
    const XEFFECT_KALEIDOSCOPE_PARAM rows[] = {
        Kparam(LONG_MAX, 0, 0, 1, 15, 64, 48),
        Kparam(INT_MAX, INT_MIN, INT_MAX, 2, INT_MIN, 64, 48),
        Kparam(150, LONG_MIN, LONG_MAX, 2, INT_MAX, 64, 48),
        Kparam(1 << 20, 1 << 22, -(1 << 22), 1, -1, 33, 17),
        Kparam(3, 1, 1, 1, 7, 1, 1),
    };
    for (const XEFFECT_KALEIDOSCOPE_PARAM& p : rows) {
        std::vector<uint8_t> t = Table(p);  // no crash, no overflow trap under the sanitizers
        EXPECT_EQ(t.size(), (size_t)(p.lWidth * p.lHeight * 4));
    }
    // No working image, or one no texture can be: refused without a table.
    XEFFECT_KALEIDOSCOPE_PARAM none = Kparam(150, 0, 0, 0, 15, 0, 1280);
    // Room for a single texel: the refusals below must come before anything is written.
    uint8_t dummy[4];
    EXPECT_EQ(XKaleidoscope_TableBytes(&none), 0);
    EXPECT_EQ(XKaleidoscope_BuildTable(&none, dummy), XERR_INVALID_PARAM);
    // With 64-bit longs the product of the sides is 2 to the power 80, which does not fit and
    // could wrap to a harmless-looking size. The sides have to be checked before they are
    // multiplied.
    XEFFECT_KALEIDOSCOPE_PARAM huge = Kparam(150, 0, 0, 0, 15, 1L << 40, 1L << 40);
    EXPECT_EQ(XKaleidoscope_TableBytes(&huge), 0);
    EXPECT_EQ(XKaleidoscope_BuildTable(&huge, dummy), XERR_INVALID_PARAM);
    EXPECT_EQ(XKaleidoscope_BuildTable(nullptr, dummy), XERR_INVALID_PARAM);
}

}  // namespace
