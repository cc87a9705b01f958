// Filter tables without GL: the anchor values the filters are known by, and every composed row
// rebuilt a second way, here in the test, from the lookup-table builders (tested on their own)
// and the written formulas. Compared bit for bit.
#include <math.h>
#include <string.h>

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

// Both buffers are sized from the case itself, and the case name goes into the failure message. A
// recipe that returns nonzero is reported without stopping the test, so the rows still come back.
Rows Build(const vyrtest::FilterCase& c) { return BuildRows(c.pfnRows, c.lTableRows, c.lWorkBytes, 0, c.szName); }

long Clamp(long v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// Cuts the fraction off instead of rounding, so 254.9 gives 254. The limits are tested before the
// cast, so a double beyond the range is never converted to long.
long Trunc255(double v) { return v <= 0 ? 0 : (v >= 255 ? 255 : (long)v); }

// The builder takes the output row before g; this wrapper puts it last. The int arguments are
// narrowed to unsigned char, so they must lie in 0..255.
void Level(int ib, int iw, int ob, int ow, double g, uint8_t* out) {
    XSundryUtil_MCreateLevelTable((unsigned char)ib, (unsigned char)iw, (unsigned char)ob, (unsigned char)ow, out, g);
}

// ---------------------------------------------------------------- anchors, one table

struct Anchor {
    const char* filter;
    // Plain ints, so that a mismatch prints as numbers; a uint8_t would be streamed as a
    // character.
    int row, entry, value;
    const char* why;
};

const Anchor kAnchors[] = {
    {"FreshNew", 0, 0, 0, "row 0 maps 0 to 0"},
    {"FreshNew", 0, 255, 255, "row 0 maps 255 to 255"},
    {"FreshNew", 4, 255, 254, "row 4 maps 255 to 254 (255*255/256 truncated)"},
    {"FreshNew", 5, 0, 0, "row 5 maps 0 to 0"},
    {"Deepquite", 0, 255, 254, "the row ends at 254"},
    {"Deepquite", 0, 0, 3, "input 0 reaches the curve at x = 20: v = 7, contrast gives 3"},
    {"GlamonurLife", 1, 242, 255, "rows 1 and 2 reach 255 at entry 242"},
    {"GlamonurLife", 2, 242, 255, "rows 1 and 2 reach 255 at entry 242"},
    {"GlamonurLife", 1, 241, 253, "entry 241 is 253"},
    {"GlamonurLife", 1, 240, 252, "entry 240 is 252"},
    {"GlamonurLife", 1, 239, 251, "floor(255*239/242)"},
    {"GlamonurLife", 3, 77, 77, "row 3 is the identity"},
    {"ChromeYellow", 3, 0, 0, "rows 3 to 5 are pure gamma tables"},
    {"ChromeYellow", 3, 255, 255, "rows 3 to 5 are pure gamma tables"},
    {"ChromeYellow", 4, 0, 0, "rows 3 to 5 are pure gamma tables"},
    {"ChromeYellow", 4, 255, 255, "rows 3 to 5 are pure gamma tables"},
    {"ChromeYellow", 5, 0, 0, "rows 3 to 5 are pure gamma tables"},
    {"ChromeYellow", 5, 255, 255, "rows 3 to 5 are pure gamma tables"},
    {"Coolchildren", 6, 52, 0, "level row: 0 up to 52"},
    {"Coolchildren", 6, 255, 255, "level row: 255 at 255"},
};

TEST(FilterTables, AnchorValues) {
    for (const Anchor& a : kAnchors) {
        const vyrtest::FilterCase* c = vyrtest::FindCase(a.filter);
        ASSERT_NE(c, nullptr) << a.filter;
        // A case may carry no recipe, and Build would call through the null pointer, so the test
        // has to stop here.
        ASSERT_NE(c->pfnRows, nullptr) << a.filter;
        Rows r = Build(*c);
        EXPECT_EQ((int)At(r, a.row, a.entry), a.value)
            << a.filter << " row " << a.row << " entry " << a.entry << ": " << a.why;
    }
}

// Every case with a recipe: the row count matches, the recipe is deterministic, refuses null.
TEST(FilterTables, RecipesAreDeterministicAndRefuseNull) {
    for (const vyrtest::FilterCase& c : vyrtest::Cases()) {
        if (c.pfnRows == nullptr) continue;
        // Each build gets fresh buffers, so nothing carries over from the first run except what
        // the recipe itself might keep.
        Rows a = Build(c), b = Build(c);
        EXPECT_EQ(a, b) << c.szName;
        EXPECT_NE(c.pfnRows(nullptr, nullptr), 0) << c.szName;
    }
}

// The list rows of the modelled filters, as their own documentation gives them: identifier and
// shell variant (a swapped identifier or a wrong variant in the list shows here).
TEST(FilterTables, ListRowsOfTheModelledFilters) {
    struct Row {
        const char* name;
        unsigned long id;
        long variant;
    } rows[] = {
        {"ChromeYellow", 0x100001a8, XSHELL_L}, {"Classicalnostalgic", 0x10000043, XSHELL_L},
        {"Coolchildren", 0x10000198, XSHELL_FS}, {"Deepquite", 0x10000020, XSHELL_L},
        {"FreshNew", 0x100001a1, XSHELL_L},     {"GlamonurLife", 0x1000009f, XSHELL_FS},
    };
    for (const Row& r : rows) {
        const vyrtest::FilterCase* c = vyrtest::FindCase(r.name);
        ASSERT_NE(c, nullptr) << r.name;
        EXPECT_EQ(c->dwId, r.id) << r.name;
        EXPECT_EQ(c->lVariant, r.variant) << r.name;
        // The same for all six: each runs on the program-and-table template and needs a CPU model.
        EXPECT_EQ(c->lTemplate, XRENDER_TEMPLATE_ProgramTable) << r.name;
        EXPECT_NE(c->pfnModel, nullptr) << r.name << " has no CPU model";
    }
}

// ---------------------------------------------------------------- second builds

TEST(FilterTables, FreshNewRowsRebuilt) {
    Rows r = Build(*vyrtest::FindCase("FreshNew"));
    uint8_t e[6][256];
    for (int j = 0; j < 256; j++) {
        double x = (255 - j) / 255.0;
        e[0][j] = (uint8_t)Trunc255(255 * pow(1 - pow(x, 2.23), 1.155));
        // Fixed-point blends whose weights add up to 255 (153 + 102, 178 + 77) while the shift
        // divides by 256, so white drops a little. With s = 241, L(255) is (39015 + 240 * 102) >>
        // 8 = 248, and M(248) is (213 * 178 + 19096) >> 8 = 222. The inner shift truncates first;
        // folding both shifts into one would change low bits.
        auto L = [](long v, long s) { return std::min(255L, (153 * v + ((s * v) >> 8) * 102) >> 8); };
        auto M = [](long u) { return std::min(255L, (((220 * u) >> 8) * 178 + 77 * u) >> 8); };
        e[1][j] = (uint8_t)M(L((long)(255 * pow(j / 255.0, 1.03092778)), 241));
        e[2][j] = (uint8_t)M(L((long)(255 * pow(j / 255.0, 0.970000029)), 253));
        e[3][j] = (uint8_t)M(L(j, 255));
        for (int k = 0; k < 2; k++) {
            // The lift is zero at j = 0 and j = 255 and positive between. For k = 0 and j = 64,
            // sqrtf gives about 127.75, the lift adds about 63.5, T is 127, and the entry is (127
            // * 64 + 128 * 127) / 256 = 95.
            float lift = (float)(k == 0 ? 255 : 201) * (sqrtf(255.0f * (float)j) - (float)j);
            long T = Trunc255(j + lift / 256.0);
            e[4 + k][j] = (uint8_t)((127 * j + 128 * T) / 256);
        }
    }
    for (int row = 0; row < 6; row++) ExpectRowEq(r, row, e[row], "FreshNew");
}

TEST(FilterTables, ChromeYellowRowsRebuilt) {
    Rows r = Build(*vyrtest::FindCase("ChromeYellow"));
    uint8_t A[256], B[256], C[256], L1[256], L2[256], L3[256];
    Curve({0, 57, 116, 255}, {0, 42, 140, 255}, A);
    Curve({0, 126, 255}, {0, 134, 255}, B);
    Curve({0, 46, 111, 255}, {0, 39, 105, 255}, C);
    // The quotient is taken in float and only then widened. Dividing in double would give a
    // slightly different exponent, which a bit-for-bit comparison may not forgive.
    Level(0, 255, 0, 255, (double)(1.0f / 1.02f), L1);
    Level(0, 255, 0, 255, (double)(1.0f / 0.9f), L2);
    Level(0, 255, 0, 255, (double)(1.0f / 1.09f), L3);
    uint8_t e[6][256];
    for (int j = 0; j < 256; j++) {
        // The inner table is applied first: B, then A. A closes rows 0 to 2 and L1 closes rows 3
        // to 5, so a change to either one moves three rows.
        e[0][j] = A[B[j]];
        e[1][j] = A[j];
        e[2][j] = A[C[j]];
        e[3][j] = L1[L2[j]];
        e[4][j] = L1[j];
        e[5][j] = L1[L3[j]];
    }
    for (int row = 0; row < 6; row++) ExpectRowEq(r, row, e[row], "ChromeYellow");
}

TEST(FilterTables, DeepquiteRowRebuilt) {
    Rows r = Build(*vyrtest::FindCase("Deepquite"));
    uint8_t e[256];
    for (int i = 0; i < 256; i++) {
        // The added term falls from 20 at i = 0 to 0 at i = 255, which lifts the dark end and
        // keeps a within 0..255.
        long a = i + (long)floor((20910 - 82 * i) / 1024.0);
        long x = (long)ceil(255.0 * a / 256.0);
        EXPECT_TRUE(x >= 0 && x <= 255);
        int64_t v;
        // A cubic in three pieces with 20 fractional bits. The later pieces count t from their own
        // start, so their constants are the values there: 52428800 >> 20 = 50 at x = 93, and
        // 181403648 >> 20 = 173 at x = 190.
        if (x <= 92) v = (23 * (int64_t)x * x * x + 360259 * (int64_t)x) >> 20;
        else if (x <= 189) { int64_t t = x - 93; v = (52428800 + 970733 * t + 6564 * t * t - 29 * t * t * t) >> 20; }
        else { int64_t t = x - 190; v = (181403648 + 1410714 * t - 2028 * t * t + 10 * t * t * t) >> 20; }
        float fv = (float)v;
        // Contrast around 128: the gain is 1 at v = 0 and v = 255 and largest in the middle. For v
        // = 7 it is 1.02646, so f = -121 * 1.02646 + 128 = 3.8, cut to 3.
        float f = (fv - 128.0f) * (1.0f + 0.00378f * (v <= 128 ? fv : 255.0f - fv)) + 128.0f;
        e[i] = (uint8_t)Clamp((long)f);
        if (i == 0) { EXPECT_EQ(a, 20); EXPECT_EQ(x, 20); }
        if (i == 255) { EXPECT_EQ(a, 255); EXPECT_EQ(x, 255); }
    }
    ExpectRowEq(r, 0, e, "Deepquite");
}

TEST(FilterTables, GlamonurLifeRowsRebuilt) {
    Rows r = Build(*vyrtest::FindCase("GlamonurLife"));
    uint8_t e[7][256];
    Level(8, 236, 19, 213, (double)(5.0f / 6.0f), e[0]);
    for (int j = 0; j < 256; j++) {
        // From 242 on the value is held at 255. The quotient would pass 256 at j = 243 and wrap to
        // 0 in a byte.
        int w = j <= 239 ? (int)floor(255.0 * j / 242.0) : (j == 240 ? 252 : (j == 241 ? 253 : 255));
        e[1][j] = e[2][j] = (uint8_t)w;
        e[3][j] = (uint8_t)j;
    }
    Curve({0, 132, 255}, {0, 138, 255}, e[4]);
    Curve({16, 123, 248}, {0, 123, 255}, e[5]);
    Curve({8, 55, 93, 129, 220}, {44, 57, 89, 120, 230}, e[6]);
    for (int row = 0; row < 7; row++) ExpectRowEq(r, row, e[row], "GlamonurLife");
}

// The brightness-contrast table of Coolchildren, computed in place as its formula is written.
void CoolchildrenBC(uint8_t* out) {
    double g1 = 1 / (1 + 0.76 * 18 / 50), g2 = 1 / (1 + 0.12 * 18 / 50);
    for (int k = 0; k < 256; k++) {
        long y = (long)(255 * pow(1 - pow((255 - k) / 255.0, g1), g2));
        y = Clamp(y);
        // q is negative below 128 and positive above, so values move away from the middle. The
        // shift rounds down on both sides: y = 64 gives -5 and becomes 59, while y = 191 gives +4
        // and becomes 195.
        long q = y <= 128 ? (y - 128) * y : (y - 128) * (255 - y);
        out[k] = (uint8_t)Clamp(y + ((q * 1258) >> 20));
    }
}

TEST(FilterTables, CoolchildrenBrightnessContrastRow) {
    const vyrtest::FilterCase* c = vyrtest::FindCase("Coolchildren");
    // The recipe is called directly because the row under test is left in the work memory, which
    // Build discards.
    Rows rows((size_t)c->lTableRows * 256);
    std::vector<uint8_t> work((size_t)c->lWorkBytes, 0);
    ASSERT_EQ(c->pfnRows(rows.data(), work.data()), 0);
    uint8_t bc[256], viaBuilder[256];
    CoolchildrenBC(bc);
    XSundryUtil_MCreateBrightnessContrastTable(-18, 20, viaBuilder);
    // Copied out as a one-row table, so that ExpectRowEq can address it as row 0.
    Rows w(work.begin() + XCOOLCHILDREN_WORK_BC, work.begin() + XCOOLCHILDREN_WORK_BC + 256);
    ExpectRowEq(w, 0, bc, "Coolchildren bc(-18, 20) against its written formula");
    ExpectRowEq(w, 0, viaBuilder, "Coolchildren bc(-18, 20) against the builder");
}

TEST(FilterTables, CoolchildrenRowsRebuilt) {
    Rows r = Build(*vyrtest::FindCase("Coolchildren"));
    long v[256], T1[256], T2[256], W[256];
    uint8_t BC[256];
    CoolchildrenBC(BC);
    for (int i = 0; i < 256; i++) {
        int64_t t = i - 64;
        // Two cubic pieces with 25 fractional bits, meeting at 64, where 3590324224 >> 25 = 107.
        // The products pass 32 bits, hence the 64-bit arithmetic.
        int64_t s = i < 64 ? (59876909LL * i - 922LL * i * i * i) : (308 * t * t * t - 177050 * t * t + 48544676 * t + 3590324224LL);
        v[i] = Clamp((long)(s >> 25));
        T1[i] = i - ((i * i) >> 8);
        // The root is truncated before i is subtracted, unlike the lift in FreshNew, which keeps
        // the fraction.
        T2[i] = (long)sqrtf(255.0f * i) - i;
        W[i] = i <= 52 ? 0 : (i == 255 ? 255 : (long)(255 * pow((i - 53) / 202.0, 0.78125)));
    }
    EXPECT_EQ(v[64], 107);
    EXPECT_EQ(v[0], 0);
    // Moves x by p percent towards its power curve; p = 100 replaces it. E(128, 0.7089, 50) goes
    // halfway to 156.4 and gives 142. The result is truncated, so nested calls lose the fraction
    // in between.
    auto E = [](long x, double e, double p) { return Trunc255(x + (255 * pow(x / 255.0, e) - x) * p / 100); };
    auto SL = [&](long x) {
        // s only picks the branch and its strength. For x = 100, s = 99, t = 100 + ((57 * 61) >>
        // 8) = 113, and the blend gives (76 * 113 + 179 * 100) >> 8 = 103.
        long s = std::min(255L, (255 * x) >> 8);
        long t = s <= 128 ? x + (((255 - 2 * s) * T1[x]) >> 8) : x + (((2 * s - 255) * T2[x]) >> 8);
        return std::min(255L, (76 * Clamp(t) + 179 * x) >> 8);
    };
    const double g = 0.7089, gi = 1.4106361969248131;
    const long kS[3] = {255, 231, 91}, kU[3] = {207, 121, 127};
    uint8_t e[7][256];
    for (int i = 0; i < 256; i++) {
        e[0][i] = (uint8_t)E(E(v[i], gi, 50), gi, 100);
        e[1][i] = (uint8_t)E(E(v[i], g, 50), gi, 100);
        e[2][i] = (uint8_t)E(E(v[i], g, 50), g, 100);
        for (int c = 0; c < 3; c++) {
            // S, x and U each index a 256-entry table in a later step, so the limits to 0..255 are
            // needed as well as the order: first lift, SL, second lift, and BC last.
            long S = std::min(255L, (128 * i + 127 * Clamp(i + ((kS[c] * T2[i]) >> 8))) >> 8);
            long x = SL(S);
            long U = std::min(255L, (204 * x + 51 * Clamp(x + ((kU[c] * T2[x]) >> 8))) >> 8);
            e[3 + c][i] = BC[U];
        }
        e[6][i] = (uint8_t)W[i];
    }
    for (int row = 0; row < 7; row++) ExpectRowEq(r, row, e[row], "Coolchildren");
}

}  // namespace
