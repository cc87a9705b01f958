// The colour cubes the library ships, against the looks they are made from (no GL): each
// filter's embedded PNG is a 512 x 512 8-bit RGB file whose texels are exactly its look's; the
// identity cube holds the identity; the nine looks are distinct grades. And ReverseLomo's tint
// rate.
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/colour/cube_model.h"
#include "filters/colour/xcolourfilters.h"
#include "tools/assetgen/xcubelooks.h"

namespace {

struct Shipped {
    const char* filter;
    const char* symbol;
    const _tag_XProgramTableTable* (*table)();
};

template <class TRender>
const _tag_XProgramTableTable* TableOf(int index) {
    static TRender s_render;
    return &s_render.GetDesc()->sTable[index];
}
template <class TRender, int I>
const _tag_XProgramTableTable* Table() {
    return TableOf<TRender>(I);
}
template <class TRender>
int TableCount() {
    TRender r;
    return (int)r.GetDesc()->lTableCount;
}

const Shipped kShipped[] = {
    {"Costal", "COSTALMASK", Table<CXCostalRender, 0>},
    {"HoneyPomelo", "HONEYPOMELOMASK", Table<CXHoneyPomeloRender, 1>},
    {"InstasizeTokyo", "INSTASIZETOKYOMASK", Table<CXInstasizeTokyoRender, 0>},
    {"ReverseLomo", "REVERSELOMOMASK", Table<CXReverseLomoRender, 0>},
    {"SnowBaby", "SNOWBABYMASK", Table<CXSnowBabyRender, 1>},
    {"Pravo03", "PRAVO03MODIFIEDMASK", Table<CXPravo03Render, 0>},
    {"Pravo05Modified", "PRAVO05MODIFYEDMASK", Table<CXPravo05ModifiedRender, 0>},
    {"Pravo15Modified", "PRAVO15MODIFYEDMASK", Table<CXPravo15ModifiedRender, 0>},
    {"VSCof2Modified", "VSCOF2MODIFIEDMASK", Table<CXVSCof2ModifiedRender, 0>},
};

uint32_t Be32(const unsigned char* p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

std::vector<uint8_t> Fill(PFN_XCubeLook look) {
    std::vector<uint8_t> cube(XCUBE_BYTES);
    XCube_Fill(look, cube.data());
    return cube;
}

// Each filter's cube: the PNG header says 512 x 512, 8 bits, colour type 2; decoded, every
// texel is its look's (a committed file that drifted from its look fails here).
TEST(ColourCubes, ShippedCubesAreTheirLooks) {
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.filter);
        const _tag_XProgramTableTable* t = s.table();
        ASSERT_EQ(t->lKind, XTABLE_KIND_IMAGE);
        EXPECT_EQ(t->lFilterMode, XGLTEXTURE_FILTER_NEAREST);
        ASSERT_NE(t->pImage, nullptr);
        ASSERT_GT(t->lImageBytes, 33UL);
        static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        EXPECT_EQ(memcmp(t->pImage, kSig, 8), 0) << "a complete PNG file";
        EXPECT_EQ(memcmp(t->pImage + 12, "IHDR", 4), 0);
        EXPECT_EQ(Be32(t->pImage + 16), 512u);
        EXPECT_EQ(Be32(t->pImage + 20), 512u);
        EXPECT_EQ(t->pImage[24], 8) << "bit depth";
        EXPECT_EQ(t->pImage[25], 2) << "colour type RGB";
        // The PNG ends with its IEND chunk: the embedded size is the file's.
        EXPECT_EQ(memcmp(t->pImage + t->lImageBytes - 8, "IEND", 4), 0);

        vyrtest::CubeImage cube = vyrtest::DecodeCube(t->pImage, t->lImageBytes);
        ASSERT_TRUE(cube.Valid()) << "decodes to a 512 x 512 R,G,B bitmap";
        const XCubeLookRow* look = XCube_FindLook(s.symbol);
        ASSERT_NE(look, nullptr);
        EXPECT_STREQ(look->szFilter, s.filter);
        std::vector<uint8_t> expected = Fill(look->pfnLook);
        size_t diff = 0;
        for (size_t i = 0; i < expected.size(); i++) diff += expected[i] != cube.rgb[i];
        EXPECT_EQ(diff, 0u) << "bytes differ from the look: regenerate with vyr_regen_assets";
    }
}

// The table objects the renders hold: the cube where the filter reads it, the other empty.
TEST(ColourCubes, TableLayoutOfTheRenders) {
    EXPECT_EQ(TableCount<CXCostalRender>(), 1);
    EXPECT_EQ(TableCount<CXHoneyPomeloRender>(), 2);
    EXPECT_EQ(TableCount<CXSnowBabyRender>(), 2);
    EXPECT_EQ(TableCount<CXPravo15ModifiedRender>(), 2);
    EXPECT_EQ(TableOf<CXHoneyPomeloRender>(0)->lKind, XTABLE_KIND_NONE);
    EXPECT_EQ(TableOf<CXSnowBabyRender>(0)->lKind, XTABLE_KIND_NONE);
    EXPECT_EQ(TableOf<CXPravo15ModifiedRender>(1)->lKind, XTABLE_KIND_NONE);
}

// Level n stands for round(256 n / 63), at most 255, and the lookup's scaling (63 v / 256,
// rounded) takes each such value back to its level.
TEST(ColourCubes, LevelValues) {
    EXPECT_EQ(XCube_LevelValue(0), 0);
    EXPECT_EQ(XCube_LevelValue(1), 4);
    EXPECT_EQ(XCube_LevelValue(32), 130);
    EXPECT_EQ(XCube_LevelValue(62), 252);
    EXPECT_EQ(XCube_LevelValue(63), 255);
    for (int n = 0; n < 64; n++) {
        int v = XCube_LevelValue(n);
        EXPECT_EQ((int)floor(0.5 + 63.0 * v / 256.0), n) << "level " << n;
        if (n > 0) {
            EXPECT_GT(v, XCube_LevelValue(n - 1));
        }
    }
}

// The identity cube: tile k (column k mod 8, row k div 8 from the top left) holds blue level
// k, red along the tile's columns and green along its rows.
TEST(ColourCubes, IdentityCubeLayout) {
    std::vector<uint8_t> cube = Fill(XCubeLook_Identity);
    struct Probe {
        int x, y;
        uint8_t r, g, b;
    } probes[] = {
        {0, 0, 0, 0, 0},          // tile 0, first texel
        {63, 0, 255, 0, 0},       // tile 0, last column: red 63
        {0, 63, 0, 255, 0},       // tile 0, last row: green 63
        {64, 0, 0, 0, 4},         // tile 1 is blue level 1
        {0, 64, 0, 0, 33},        // tile 8 (column 0, row 1) is blue level 8
        {7 * 64 + 63, 7 * 64 + 63, 255, 255, 255},  // tile 63, last texel
        {7 * 64 + 32, 3 * 64 + 32, 130, 130, 126},  // tile 31 at column and row 32
    };
    for (const Probe& p : probes) {
        const uint8_t* t = &cube[((size_t)p.y * 512 + p.x) * 3];
        EXPECT_EQ(t[0], p.r) << p.x << "," << p.y;
        EXPECT_EQ(t[1], p.g) << p.x << "," << p.y;
        EXPECT_EQ(t[2], p.b) << p.x << "," << p.y;
    }
    for (int k = 0; k < 64; k++)
        for (int j = 0; j < 64; j++)
            for (int i = 0; i < 64; i++) {
                const uint8_t* t = &cube[((size_t)XCube_TexelY(j, k) * 512 + XCube_TexelX(i, k)) * 3];
                ASSERT_EQ(t[0], XCube_LevelValue(i));
                ASSERT_EQ(t[1], XCube_LevelValue(j));
                ASSERT_EQ(t[2], XCube_LevelValue(k));
            }
}

// The identity cube through the lookup model gives every colour back: blue is mixed between
// two levels and comes back within the 8-bit rounding of the mix (1); red and green go to the
// nearest level, which lies within half a level step (256 / 63 / 2) plus that rounding (3).
// Exact colours here: the GPU's lowp source colours are the GL suite's business.
TEST(ColourCubes, IdentityCubeLookupModel) {
    vyrtest::CubeImage cube;
    cube.rgb = Fill(XCubeLook_Identity);
    int worst[3] = {0, 0, 0};
    for (int v = 0; v < 256; v++)
        for (int c = 0; c < 3; c++) {
            float in[3] = {0.5f, 0.25f, 0.75f};
            in[c] = v / 255.0f;
            glsl::vec4 out = vyrtest::CubeLookup(cube, glsl::vec4(in[0], in[1], in[2], 1.0f));
            float o[3] = {out.x, out.y, out.z};
            int d = abs((int)glsl::to8(o[c]) - v);
            worst[c] = d > worst[c] ? d : worst[c];
        }
    EXPECT_LE(worst[0], 3) << "red: nearest of 64 levels";
    EXPECT_LE(worst[1], 3) << "green: nearest of 64 levels";
    EXPECT_LE(worst[2], 1) << "blue: interpolated";
}

// The nine looks are grades (away from the identity) and differ from one another.
TEST(ColourCubes, LooksAreDistinctGrades) {
    std::vector<uint8_t> identity = Fill(XCubeLook_Identity);
    std::vector<std::vector<uint8_t>> looks;
    for (int i = 0; i < kCubeLookCount; i++)
        if (kCubeLooks[i].szFilter[0] != '\0') looks.push_back(Fill(kCubeLooks[i].pfnLook));
    ASSERT_EQ(looks.size(), 9u);
    auto meanDiff = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        double s = 0;
        for (size_t i = 0; i < a.size(); i++) s += fabs((double)a[i] - (double)b[i]);
        return s / (double)a.size();
    };
    for (size_t i = 0; i < looks.size(); i++) {
        EXPECT_GT(meanDiff(looks[i], identity), 6.0) << "look " << i << " is close to the identity";
        for (size_t j = i + 1; j < looks.size(); j++)
            EXPECT_GT(meanDiff(looks[i], looks[j]), 4.0) << "looks " << i << " and " << j << " are alike";
    }
}

// R = 256 / ((w + h) / 5.3)^2 (w + h in single precision, the rest in double, stored as a float);
// the tint is complete at sqrt(512 / R) = sqrt(2) (w + h) / 5.3 from the centre; no size, no tint.
TEST(ReverseLomoTint, Rate) {
    struct Case {
        float w, h;
        float expected;
        const char* why;
    } cases[] = {
        {1280.0f, 720.0f, (float)(256.0 / ((2000.0 / 5.3) * (2000.0 / 5.3))), "a 1280 x 720 camera frame"},
        {256.0f, 256.0f, (float)(256.0 / ((512.0 / 5.3) * (512.0 / 5.3))), "the square probe"},
        {0.0f, 0.0f, 0.0f, "no frame yet: no tint instead of an infinite rate"},
        {-4.0f, 2.0f, 0.0f, "no size"},
    };
    for (const Case& c : cases) EXPECT_EQ(XReverseLomo_TintRate(c.w, c.h), c.expected) << c.why;
    EXPECT_NEAR(sqrt(512.0 / XReverseLomo_TintRate(1280.0f, 720.0f)), sqrt(2.0) * 2000.0 / 5.3, 1e-3)
        << "complete from about 533.7 px";
}

}  // namespace
