// The quad of every pass: positions from the destination rectangle, texture coordinates from
// the source rectangle, flip, turn code and angle; and the coordinate helpers. No GL needed.
//
// Expected values are built another way than the code builds them: a turn of the quad's corner
// list is a map of the unit square (a 90-degree step takes (u, s) to (s, 1 - u), the mirror
// (u, s) to (1 - u, s)); the expected corner coordinate is the composite map applied to the
// corner's own un-turned coordinate.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "gltoolkit/xglutility.h"

namespace {

// A corner of the unit square: u (0 left, 1 right), s (1 the top row, 0 the bottom row).
struct Sq {
    int u, s;
};

Sq R90(Sq p) { return {p.s, 1 - p.u}; }
Sq Mirror(Sq p) { return {1 - p.u, p.s}; }

using Map = std::vector<Sq (*)(Sq)>;  // applied last-listed first

Sq Apply(const Map& maps, Sq p) {
    for (auto it = maps.rbegin(); it != maps.rend(); ++it) p = (*it)(p);
    return p;
}

void AddTurns(Map* m, int quarterTurns) {
    for (int i = 0; i < quarterTurns; ++i) m->push_back(R90);
}

// Turn codes in words: 1 turns 270 degrees and mirrors, 2 turns 90, 3 turns 270, 4 turns 90
// and mirrors, anything else nothing; then the angle (0, 90, 180, 270, 360; others nothing).
Map TurnMap(long code, long angle) {
    Map m;
    switch (code) {
        case 1: AddTurns(&m, 3); m.push_back(Mirror); break;
        case 2: AddTurns(&m, 1); break;
        case 3: AddTurns(&m, 3); break;
        case 4: AddTurns(&m, 1); m.push_back(Mirror); break;
        default: break;
    }
    if (angle == 90 || angle == 180 || angle == 270) AddTurns(&m, (int)(angle / 90));
    return m;
}

struct RectCase {
    const char* name;
    bool has;
    __tag_XRect rc;
    __tag_XSize size;
};

const RectCase kDst[] = {
    {"dst-null", false, {0, 0, 0, 0}, {64, 48}},
    {"dst-zero-rect", true, {0, 0, 0, 0}, {64, 48}},                // right == left: whole destination
    {"dst-top-left-quarter", true, {0, 0, 540, 960}, {1080, 1920}},  // x -1..0, y 1..0
    {"dst-odd-size", true, {1, 2, 4, 3}, {5, 5}},                   // exact half of an odd side
    {"dst-inner", true, {10, 20, 30, 44}, {64, 48}},
};

const RectCase kSrc[] = {
    {"src-null", false, {0, 0, 0, 0}, {100, 100}},
    {"src-empty-width", true, {0, 10, 0, 90}, {100, 100}},  // right == left: whole height
    {"src-rows-10-90", true, {0, 10, 50, 90}, {100, 100}},
    {"src-no-height", true, {0, 10, 50, 90}, {100, 0}},     // no height to divide by: whole height
};

const long kTurnCodes[] = {0, 1, 2, 3, 4, 5};
const long kAngles[] = {0, 90, 180, 270, 360, 45};

TEST(PassQuad, TableOfRectanglesFlipsTurnsAndAngles) {
    int checked = 0;
    for (const RectCase& d : kDst)
        for (const RectCase& s : kSrc)
            for (long flip = 0; flip <= 1; ++flip)
                for (long code : kTurnCodes)
                    for (long angle : kAngles) {
                        std::string what = std::string(d.name) + " " + s.name + " flip " + std::to_string(flip) +
                                           " turn " + std::to_string(code) + " angle " + std::to_string(angle);
                        SCOPED_TRACE(what);
                        __tag_XRect rd = d.rc, rs = s.rc;
                        _tag_XGL_VertexInfo q[6];
                        ASSERT_EQ(CXGLUtility::BuildPassQuad(q, flip, s.has ? &rs : nullptr, s.size, code, angle,
                                                             d.has ? &rd : nullptr, d.size),
                                  0);
                        // Positions: pixel edges to clip space, y upwards.
                        double l = -1, r = 1, t = 1, b = -1;
                        if (d.has && d.rc.right > d.rc.left) {
                            l = 2.0 * d.rc.left / d.size.lWidth - 1;
                            r = 2.0 * d.rc.right / d.size.lWidth - 1;
                            t = 1 - 2.0 * d.rc.top / d.size.lHeight;
                            b = 1 - 2.0 * d.rc.bottom / d.size.lHeight;
                        }
                        // Rows: v = 1 is the top of the source picture.
                        double vt = 1, vb = 0;
                        if (s.has && s.rc.right > s.rc.left && s.size.lHeight > 0) {
                            vt = 1 - (double)s.rc.top / s.size.lHeight;
                            vb = 1 - (double)s.rc.bottom / s.size.lHeight;
                        }
                        if (flip) vt = 1 - vt, vb = 1 - vb;
                        const Sq corner[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // V0..V3
                        const double px[4] = {l, r, r, l}, py[4] = {t, t, b, b};
                        Map m = TurnMap(code, angle);
                        for (int k = 0; k < 4; ++k) {
                            Sq e = Apply(m, corner[k]);
                            EXPECT_NEAR(q[k].x, px[k], 1e-6) << "V" << k;
                            EXPECT_NEAR(q[k].y, py[k], 1e-6) << "V" << k;
                            EXPECT_EQ(q[k].z, 0.0f);
                            EXPECT_NEAR(q[k].u, (double)e.u, 1e-6) << "V" << k;
                            EXPECT_NEAR(q[k].v, e.s ? vt : vb, 1e-6) << "V" << k;
                        }
                        // The two triangles repeat V0 and V2 after the turns.
                        EXPECT_EQ(memcmp(&q[4], &q[0], sizeof(q[0])), 0);
                        EXPECT_EQ(memcmp(&q[5], &q[2], sizeof(q[0])), 0);
                        ++checked;
                    }
    EXPECT_EQ(checked, 5 * 4 * 2 * 6 * 6);
}

// The cases the pass is known by, spelled out.
TEST(PassQuad, KnownCases) {
    _tag_XGL_VertexInfo a[6], b[6];
    __tag_XSize big = {1080, 1920};
    __tag_XRect quarter = {0, 0, 540, 960};
    CXGLUtility::BuildPassQuad(a, 0, nullptr, big, 0, 0, &quarter, big);
    EXPECT_FLOAT_EQ(a[0].x, -1.0f);
    EXPECT_FLOAT_EQ(a[1].x, 0.0f);
    EXPECT_FLOAT_EQ(a[0].y, 1.0f);
    EXPECT_FLOAT_EQ(a[3].y, 0.0f);

    // Turn code 2 with angle 90 is angle 180 alone.
    CXGLUtility::BuildPassQuad(a, 0, nullptr, big, 2, 90, nullptr, big);
    CXGLUtility::BuildPassQuad(b, 0, nullptr, big, 0, 180, nullptr, big);
    EXPECT_EQ(memcmp(a, b, sizeof(a)), 0);

    // Turn code 1, angle 0: turned by 270 degrees (V0..V3 take t3, t0, t1, t2), then mirrored.
    CXGLUtility::BuildPassQuad(a, 0, nullptr, big, 1, 0, nullptr, big);
    const float want[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(a[k].u, want[k][0]) << k;
        EXPECT_EQ(a[k].v, want[k][1]) << k;
    }

    // Odd sizes: a one-pixel column at the left of a 3-pixel-wide target is 2/3 of clip space wide.
    __tag_XSize odd = {3, 3};
    __tag_XRect col = {0, 0, 1, 3};
    CXGLUtility::BuildPassQuad(a, 0, nullptr, odd, 0, 0, &col, odd);
    EXPECT_FLOAT_EQ(a[0].x, -1.0f);
    EXPECT_FLOAT_EQ(a[1].x, -1.0f / 3.0f);
    EXPECT_EQ(CXGLUtility::BuildPassQuad(nullptr, 0, nullptr, odd, 0, 0, nullptr, odd), 2);
}

TEST(QuadRotation, HelpersAndBadAngles) {
    _tag_XGL_VertexInfo q[6], before[6];
    CXGLUtility::SetQuadCopyVtxList(q);
    memcpy(before, q, sizeof(q));
    EXPECT_EQ(CXGLUtility::RotateQuadVtxTxrCoordinate(q, 45, 1), 2);
    EXPECT_EQ(memcmp(q, before, sizeof(q)), 0) << "a bad angle changes nothing, mirror included";
    EXPECT_EQ(CXGLUtility::RotateQuadVtxTxrCoordinate(nullptr, 90, 0), 2);

    // Rotate-then-mirror and mirror-then-rotate against the square maps.
    struct Case {
        long angle, lr, tb;
    } cases[] = {{90, 1, 0}, {180, 0, 1}, {270, 1, 1}, {0, 1, 0}};
    auto MirrorTB = [](Sq p) { return Sq{p.u, 1 - p.s}; };
    const Sq corner[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        for (int order = 0; order < 2; ++order) {
            SCOPED_TRACE(std::to_string(c.angle) + (order ? " mirror first" : " turn first"));
            CXGLUtility::SetQuadCopyVtxList(q);
            if (order == 0)
                ASSERT_EQ(CXGLUtility::RotateMirrorQuadVtxTxrCoordinate(q, c.angle, c.lr, c.tb), 0);
            else
                ASSERT_EQ(CXGLUtility::MirrorRotateQuadVtxTxrCoordinate(q, c.angle, c.lr, c.tb), 0);
            for (int k = 0; k < 4; ++k) {
                Map turn;
                AddTurns(&turn, (int)(c.angle / 90) % 4);
                Map mirrors;
                if (c.lr) mirrors.push_back(Mirror);
                Sq p = corner[k];
                // List operations compose in the order applied: the first applied is outermost.
                if (order == 0) {  // turn, then LR, then TB
                    if (c.tb) p = MirrorTB(p);
                    p = Apply(mirrors, p);
                    p = Apply(turn, p);
                } else {  // LR, TB, then turn
                    p = Apply(turn, p);
                    if (c.tb) p = MirrorTB(p);
                    p = Apply(mirrors, p);
                }
                EXPECT_EQ(q[k].u, (float)p.u) << k;
                EXPECT_EQ(q[k].v, (float)p.s) << k;
            }
        }
    }
}

TEST(QuadBuilders, CentredQuadsTurnAndMove) {
    _tag_XGL_VertexInfo q[6];
    _tag_XVector colour = {1, 1, 1, 1};
    __tag_XSize size = {100, 200};
    // SetQuadVtxList2: turned about its own centre (clockwise for positive angles), then moved.
    ASSERT_EQ(CXGLUtility::SetQuadVtxList2(q, _tag_XFloat2{0.5f, -0.25f}, 2.0f, 1.0f, 90.0f, colour, size), 0);
    // Top-left corner (-1, 0.5) turned 90 degrees clockwise is (0.5, 1), then moved.
    EXPECT_NEAR(q[0].x, 0.5 + 0.5, 1e-6);
    EXPECT_NEAR(q[0].y, -0.25 + 1.0, 1e-6);
    EXPECT_EQ(q[0].u, 0.0f);
    EXPECT_EQ(q[0].v, 1.0f);
    EXPECT_EQ(memcmp(&q[4], &q[0], sizeof(q[0])), 0);
    EXPECT_EQ(memcmp(&q[5], &q[2], sizeof(q[0])), 0);
    // SetQuadVtxList3: moved first, then turned about the origin.
    ASSERT_EQ(CXGLUtility::SetQuadVtxList3(q, _tag_XFloat2{0.5f, 0.0f}, 2.0f, 1.0f, 90.0f, colour, size), 0);
    // (-1 + 0.5, 0.5) = (-0.5, 0.5) turned clockwise about the origin is (0.5, 0.5).
    EXPECT_NEAR(q[0].x, 0.5, 1e-6);
    EXPECT_NEAR(q[0].y, 0.5, 1e-6);
    // The full-screen quad used by every filter: centre 0, 2 x (2 * long / short).
    ASSERT_EQ(CXGLUtility::SetQuadVtxList2(q, _tag_XFloat2{0, 0}, 2.0f, 2.0f * 1920 / 1080, 0, colour, size), 0);
    EXPECT_NEAR(q[2].x, 1.0, 1e-6);
    EXPECT_NEAR(q[2].y, -1920.0 / 1080, 1e-6);
    EXPECT_EQ(CXGLUtility::SetQuadVtxList2(nullptr, _tag_XFloat2{0, 0}, 1, 1, 0, colour, size), 2);
    EXPECT_EQ(CXGLUtility::SetQuadVtxColor(nullptr, colour), 2);
    EXPECT_EQ(CXGLUtility::SetQuadVtxColor(q, colour), 0);
}

TEST(Coordinates, PixelsAndClipSpace) {
    __tag_XSize s = {200, 100};
    _tag_XFloat2 c = CXGLUtility::CalcCartesianCoordinate(s, __tag_XPoint{50, 25});
    EXPECT_FLOAT_EQ(c.x, -0.5f);
    EXPECT_FLOAT_EQ(c.y, 0.5f);
    __tag_XSize p = CXGLUtility::CalcPosByCoordinate(s, _tag_XFloat2{-0.5f, 0.5f});
    EXPECT_EQ(p.lWidth, 50);
    EXPECT_EQ(p.lHeight, 25);
    _tag_XFloat2 uv = CXGLUtility::CalcTxrUVByPos(s, __tag_XPoint{50, 25});
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.75f);
    __tag_XPoint w = CXGLUtility::CartesianCoordinateXY_to_WndXY(_tag_XFloat2{3.0f, -7.0f}, s);
    EXPECT_EQ(w.x, 200) << "clamped to the width";
    EXPECT_EQ(w.y, 100) << "clamped to the height";
    EXPECT_EQ(CXGLUtility::CartesianCoordinateX_to_WndX(-1.0f, s), 0);
    EXPECT_EQ(CXGLUtility::CartesianCoordinateY_to_WndY(0.0f, s), 50);

    _tag_XGL_VertexInfo q[6];
    CXGLUtility::SetQuadCopyVtxList(q);
    __tag_XRect r;
    ASSERT_EQ(CXGLUtility::CalcQuadExtRect(q, s, &r), 0);
    EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 200 && r.bottom == 100);
    // Grown by 2 and aligned: the full quad covers the whole square of side 200 around the
    // centre, cut to the size.
    ASSERT_EQ(CXGLUtility::CalcExtRectByVtxList(q, 6, s, &r), 0);
    EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 200 && r.bottom == 100);
    _tag_XGL_VertexInfo one = {0, 0, 0, 0, 0};
    ASSERT_EQ(CXGLUtility::CalcExtRectByVtxList(&one, 1, s, &r), 0);
    // px = trunc(1 * 100 + 0.5) = 100, py = trunc(0.5 * 100 + 0.5) = 50, grown by 2.
    EXPECT_TRUE(r.left == 98 && r.right == 102 && r.top == 48 && r.bottom == 52)
        << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    EXPECT_EQ(CXGLUtility::CalcExtRectByVtxList(q, 0, s, &r), 2);
}

// Odd widths: s is half the width rounded up, and the vertical scale is the aspect height/width.
TEST(QuadGeometry, ExtRectByVtxListOddWidths) {
    struct Case { long w, h; float x, y; __tag_XRect want; const char* why; } cases[] = {
        // s = 101: px = trunc(101.5) = 101, py = trunc((100/201) * 101 + 0.5) = trunc(50.75) = 50
        {201, 100, 0.0f, 0.0f, {99, 48, 103, 52}, "201 wide: s = 101, not 100"},
        // s = 4: px = trunc(1.5 * 4 + 0.5) = 6, py = trunc(0.75 * 4 + 0.5) = 3; right cut to 7
        {7, 7, 0.5f, 0.25f, {4, 1, 7, 5}, "7 wide: s = 4"},
        // s = 3: px = trunc(6.5) = 6, py = trunc((0.6 + 1) * 3 + 0.5) = 5; aligned to 5 x 3
        {5, 3, 1.0f, -1.0f, {4, 2, 5, 3}, "5 wide: s = 3, aligned into the size"},
        // s = 1: px = trunc(0.5 * 1 + 0.5) = 1, py = trunc((1 - 0) * 1 + 0.5) = 1
        {1, 1, -0.5f, 0.0f, {0, 0, 1, 1}, "1 wide: s = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        _tag_XGL_VertexInfo v = {c.x, c.y, 0, 0, 0};
        __tag_XRect r = {-9, -9, -9, -9};
        ASSERT_EQ(CXGLUtility::CalcExtRectByVtxList(&v, 1, __tag_XSize{c.w, c.h}, &r), 0);
        EXPECT_EQ(r.left, c.want.left);
        EXPECT_EQ(r.top, c.want.top);
        EXPECT_EQ(r.right, c.want.right);
        EXPECT_EQ(r.bottom, c.want.bottom);
    }
}

TEST(Rectangles, AlignIntersectCompare) {
    __tag_XRect r = {-5, -5, 500, 500};
    ASSERT_EQ(CXGLUtility::XRect_Align(&r, __tag_XSize{100, 50}), 0);
    EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 100 && r.bottom == 50);
    __tag_XRect far = {200, 200, 300, 300};
    CXGLUtility::XRect_Align(&far, __tag_XSize{100, 50});
    EXPECT_TRUE(far.left == 99 && far.top == 49 && far.right == 100 && far.bottom == 50);

    __tag_XRect a = {0, 0, 10, 10}, b = {5, 5, 20, 20}, c = {10, 0, 20, 10};
    __tag_XRect i = CXGLUtility::XRect_CalcIntersect(&a, &b);
    EXPECT_TRUE(i.left == 5 && i.top == 5 && i.right == 10 && i.bottom == 10);
    __tag_XRect e = CXGLUtility::XRect_CalcIntersect(&a, &c);
    EXPECT_EQ(CXGLUtility::XRect_isEmpty(&e), 1) << "touching edges do not overlap";
    e = CXGLUtility::XRect_CalcIntersect(&a, nullptr);
    EXPECT_EQ(CXGLUtility::XRect_isEmpty(&e), 1);
    EXPECT_EQ(CXGLUtility::XRect_isEmpty(nullptr), 1);
    EXPECT_EQ(CXGLUtility::XRect_isEmpty(&a), 0);
    EXPECT_EQ(CXGLUtility::XRect_isSame(&a, &a), 1);
    EXPECT_EQ(CXGLUtility::XRect_isSame(&a, &b), 0);
    EXPECT_EQ(CXGLUtility::XRect_isSame(&a, nullptr), 0);

    _tagXFloatRect fa = {-1, 0.5f, 1, -1}, fb = {0, 1, 0.5f, -0.5f}, fo;
    ASSERT_EQ(CXGLUtility::XFloatRect_CalcIntersect(&fa, &fb, &fo), 0);
    EXPECT_TRUE(fo.left == 0 && fo.right == 0.5f && fo.top == 0.5f && fo.bottom == -0.5f);
    EXPECT_EQ(CXGLUtility::XFloatRect_isIntersect(&fa, &fb), 1);
    _tagXFloatRect fc = {0.5f, 1, 1, -1};
    EXPECT_EQ(CXGLUtility::XFloatRect_isIntersect(&fa, &fc), 0);
    _tagXFloatRect almost = {-1 + 5e-8f, 0.5f, 1, -1};
    EXPECT_EQ(CXGLUtility::XFloatRect_isSame(&fa, &almost), 1);
    _tagXFloatRect zero = {1e-8f, 0, -1e-8f, 0};
    EXPECT_EQ(CXGLUtility::XFloatRect_isEmpty(&zero), 1);
    _tag_XGL_VertexInfo q[6];
    CXGLUtility::SetQuadCopyVtxList(q);
    ASSERT_EQ(CXGLUtility::XFloatRect_CalcByVtxList(q, 6, &fo), 0);
    EXPECT_TRUE(fo.left == -1 && fo.right == 1 && fo.top == 1 && fo.bottom == -1);
}

}  // namespace
