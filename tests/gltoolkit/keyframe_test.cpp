// Keyframe interpolation: one table over records and times (before, at, between, after; count 0
// and 1; equal stamps), random entries inside their range, colour channels apart, bad counts.
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>
#include <string.h>

#include <vector>

#include "gltoolkit/xkeyframe.h"

namespace {

// One stamp and value pair. The same keys fill the records under test and feed Lerp, so a row's
// input and its expected result come from one list.
struct Key {
    long t, v;
};

// The plain formula: v0 + trunc(float(v1 - v0) * (float(t - t0) / float(t1 - t0))).
long Lerp(Key a, Key b, long t) {
    // Equal stamps would divide 0 by 0 below, so the first key's value is the answer: {200, 7},
    // {200, 9} gives 7.
    if (a.t == b.t) return a.v;
    const float frac = float(t - a.t) / float(b.t - a.t);
    // Truncation goes toward zero, so a falling segment rounds toward its first key: from 100 to 0
    // over 3 units, time 1 gives -33.3, cut to -33, hence 67. Rounding down would give 66.
    return a.v + long(truncf(float(b.v - a.v) * frac));
}

_tag_XGradualCertainValue MakeGradual(const std::vector<Key>& keys, long count) {
    _tag_XGradualCertainValue r;
    // Zeroing keeps the entries fixed. The fields not set here are the ones the random test fills
    // with a 1 and two bounds.
    memset(&r, 0, sizeof(r));
    // Every key is stored whatever count says, with no bounds check, so a list must fit in items;
    // the longest used here has 32 keys.
    for (size_t i = 0; i < keys.size(); ++i) {
        r.items[i].lTimeStamp = keys[i].t;
        r.items[i].lValue = keys[i].v;
    }
    // The count is passed apart from the list so that a row can claim 0, 1, 33 or -1 entries while
    // holding real ones.
    r.lCount = count;
    return r;
}

_tag_XCertainGradualValue MakeCertain(const std::vector<Key>& keys, long count) {
    _tag_XCertainGradualValue r;
    memset(&r, 0, sizeof(r));
    for (size_t i = 0; i < keys.size(); ++i) {
        r.items[i].lTimeStamp = keys[i].t;
        r.items[i].lValue = keys[i].v;
    }
    r.lCount = count;
    return r;
}

// A colour record whose channels follow the keys scaled apart: R = v, G = 2v + 1, B = 255 - v,
// A = -v (so a channel mixed up with another shows).
_tag_XGradualColorValue MakeColour(const std::vector<Key>& keys, long count) {
    _tag_XGradualColorValue r;
    memset(&r, 0, sizeof(r));
    for (size_t i = 0; i < keys.size(); ++i) {
        r.items[i].lTimeStamp = keys[i].t;
        r.items[i].lR = keys[i].v;
        // The channels differ in slope and direction. For {0, 0}, {1000, 100} at time 250 they
        // give R 25, G 51, B 230 and A -25.
        r.items[i].lG = 2 * keys[i].v + 1;
        r.items[i].lB = 255 - keys[i].v;
        r.items[i].lA = -keys[i].v;
    }
    r.lCount = count;
    return r;
}

// One row drives all three functions. An empty key list stands for the full table that KeysOf
// builds.
struct Case {
    const char* name;
    std::vector<Key> keys;
    long count;
    long time;
    // Expected for the gradual and colour functions (-2 meaning result 2) and for the clamping one.
    long gradual;
    // Differs from gradual only outside the stamps, where this function returns the nearest end
    // value instead of refusing.
    long certain;
};

// Marks a refusal in the expected columns, so no row may use LONG_MIN as an ordinary expected
// value.
constexpr long kRefuse = LONG_MIN;  // result 2, value untouched

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"two keys, quarter", {{0, 0}, {1000, 100}}, 2, 250, 25, 25},
        {"two keys, at the end", {{0, 0}, {1000, 100}}, 2, 1000, 100, 100},
        {"two keys, after", {{0, 0}, {1000, 100}}, 2, 1001, kRefuse, 100},
        {"two keys, before", {{0, 0}, {1000, 100}}, 2, -1, kRefuse, 0},
        {"two keys, at the start", {{0, 0}, {1000, 100}}, 2, 0, 0, 0},
        {"falling values truncate toward the first", {{0, 100}, {3, 0}}, 2, 1, 67, 67},
        {"three keys, second segment", {{0, 10}, {100, 20}, {400, 80}}, 3, 250, Lerp({100, 20}, {400, 80}, 250),
         Lerp({100, 20}, {400, 80}, 250)},
        {"three keys, at the middle stamp", {{0, 10}, {100, 20}, {400, 80}}, 3, 100, 20, 20},
        {"three keys, odd fraction", {{0, 10}, {100, 20}, {700, 81}}, 3, 333, Lerp({100, 20}, {700, 81}, 333),
         Lerp({100, 20}, {700, 81}, 333)},
        {"equal stamps take the later key", {{0, 0}, {500, 50}, {500, 80}, {1000, 100}}, 4, 500, 80, 80},
        {"equal stamps, just before", {{0, 0}, {500, 50}, {500, 80}, {1000, 100}}, 4, 499, 49, 49},
        {"all stamps equal", {{200, 7}, {200, 9}}, 2, 200, 7, 7},
        {"count 1: the only value at any time", {{300, 42}, {900, 1}}, 1, 5000, 42, 42},
        {"count 0: entry 0", {{300, 42}}, 0, -7, 42, 42},
        {"full table, last segment", std::vector<Key>(), 32, 3150, Lerp({3100, 31 * 3}, {3200, 32 * 3}, 3150),
         Lerp({3100, 31 * 3}, {3200, 32 * 3}, 3150)},
        {"count 33 refused", {{0, 0}, {1000, 100}}, 33, 500, kRefuse, kRefuse},
        {"negative count refused", {{0, 0}, {1000, 100}}, -1, 500, kRefuse, kRefuse},
    };
    return cases;
}

std::vector<Key> KeysOf(const Case& c) {
    if (!c.keys.empty()) return c.keys;
    std::vector<Key> k;
    // Stamps run from 100 to 3200 and values from 3 to 96. The last segment is {3100, 93}, {3200,
    // 96}, and time 3150 gives 93 + trunc(1.5) = 94.
    for (long i = 0; i < 32; ++i) k.push_back({100 + i * 100, (i + 1) * 3});
    return k;
}

TEST(Keyframes, TableOverEntriesAndTimes) {
    for (const Case& c : Cases()) {
        const std::vector<Key> keys = KeysOf(c);
        // Preloaded into each output so that a refused call that still writes is noticed; no row
        // expects this value.
        const long sentinel = 0x5EED;

        _tag_XGradualCertainValue g = MakeGradual(keys, c.count);
        long v = sentinel;
        const long rg = XSundryUtil_GetGradualValByTimestamp(&g, c.time, &v);
        if (c.gradual == kRefuse) {
            EXPECT_EQ(rg, XERR_INVALID_PARAM) << c.name;
            EXPECT_EQ(v, sentinel) << c.name;
        } else {
            EXPECT_EQ(rg, XERR_NONE) << c.name;
            EXPECT_EQ(v, c.gradual) << c.name;
        }

        _tag_XCertainGradualValue cg = MakeCertain(keys, c.count);
        // The call above may have overwritten v, so the sentinel is put back before the next
        // function is checked.
        v = sentinel;
        const long rc = XSundryUtil_GetGradualValByTimestamp1(&cg, c.time, &v);
        if (c.certain == kRefuse) {
            EXPECT_EQ(rc, XERR_INVALID_PARAM) << c.name;
            EXPECT_EQ(v, sentinel) << c.name;
        } else {
            EXPECT_EQ(rc, XERR_NONE) << c.name;
            EXPECT_EQ(v, c.certain) << c.name;
        }

        // The colour function refuses times outside the stamps like the gradual one; each channel
        // is interpolated on its own keys.
        _tag_XGradualColorValue col = MakeColour(keys, c.count);
        long R = sentinel, G = sentinel, B = sentinel, A = sentinel;
        const long rcol = XSundryUtil_GetColorGradualValByTimestamp(&col, c.time, &R, &G, &B, &A);
        if (c.gradual == kRefuse) {
            EXPECT_EQ(rcol, XERR_INVALID_PARAM) << c.name;
            EXPECT_EQ(R, sentinel) << c.name;
        } else {
            ASSERT_EQ(rcol, XERR_NONE) << c.name;
            long eR, eG, eB, eA;
            const long n = c.count;
            // Counts 0 and 1 both answer with entry 0 at any time. Bad counts took the refusal
            // branch, so n is 0 to 32 here.
            if (n < 2) {
                eR = keys[0].v, eG = 2 * keys[0].v + 1, eB = 255 - keys[0].v, eA = -keys[0].v;
            } else {
                // Searching back from the last segment finds the latest one that has started, and
                // keeps k + 1 inside the list. With stamps 0, 500, 500, 1000, time 500 stops at
                // the second 500 and gives 80, while 499 falls back to the first segment.
                long k = n - 2;
                while (k > 0 && c.time < keys[k].t) --k;
                const Key a = keys[k], b = keys[k + 1];
                // Each channel's end values are formed before interpolating, because truncation
                // makes the order matter. In the odd fraction row R is 43 and G is 41 +
                // trunc(47.4) = 88, not 2 * 43 + 1 = 87.
                eR = Lerp({a.t, a.v}, {b.t, b.v}, c.time);
                eG = Lerp({a.t, 2 * a.v + 1}, {b.t, 2 * b.v + 1}, c.time);
                eB = Lerp({a.t, 255 - a.v}, {b.t, 255 - b.v}, c.time);
                eA = Lerp({a.t, -a.v}, {b.t, -b.v}, c.time);
            }
            EXPECT_EQ(R, eR) << c.name;
            EXPECT_EQ(G, eG) << c.name;
            EXPECT_EQ(B, eB) << c.name;
            EXPECT_EQ(A, eA) << c.name;
        }
    }
}

TEST(Keyframes, ColourAtTheFirstStampIsTheFirstColour) {
    _tag_XGradualColorValue col;
    memset(&col, 0, sizeof(col));
    col.items[0] = {100, 1, 2, 3, 4};
    col.items[1] = {200, 101, 52, 203, 254};
    col.lCount = 2;
    long R, G, B, A;
    // ASSERT leaves the test on failure, before the uninitialised channels are compared.
    ASSERT_EQ(XSundryUtil_GetColorGradualValByTimestamp(&col, 100, &R, &G, &B, &A), XERR_NONE);
    EXPECT_EQ(R, 1);
    EXPECT_EQ(G, 2);
    EXPECT_EQ(B, 3);
    EXPECT_EQ(A, 4);
    ASSERT_EQ(XSundryUtil_GetColorGradualValByTimestamp(&col, 150, &R, &G, &B, &A), XERR_NONE);
    EXPECT_EQ(R, 51);
    EXPECT_EQ(G, 27);
    EXPECT_EQ(B, 103);
    EXPECT_EQ(A, 129);
}

TEST(Keyframes, RandomEntriesDrawInsideTheirRangeAndStore) {
    srand(1234);
    _tag_XGradualCertainValue g;
    memset(&g, 0, sizeof(g));
    // The 1 turns on drawing; the bounds are 10 inclusive and 20 exclusive.
    g.items[0] = {0, 0, 1, 10, 20};
    g.items[1] = {1000, 500, 1, 100, 200};
    g.lCount = 2;
    for (int i = 0; i < 200; ++i) {
        long v = -1;
        ASSERT_EQ(XSundryUtil_GetGradualValByTimestamp(&g, 0, &v), XERR_NONE);
        EXPECT_GE(g.items[0].lValue, 10);
        EXPECT_LT(g.items[0].lValue, 20);
        EXPECT_GE(g.items[1].lValue, 100);
        EXPECT_LT(g.items[1].lValue, 200);
        EXPECT_EQ(v, g.items[0].lValue) << "time 0 gives the first key's fresh value";
        ASSERT_EQ(XSundryUtil_GetGradualValByTimestamp(&g, 500, &v), XERR_NONE);
        // Each call draws again and stores into the record, so the expectation must read the
        // entries after this call, not before it.
        EXPECT_EQ(v, Lerp({0, g.items[0].lValue}, {1000, g.items[1].lValue}, 500));
    }
    // A single random entry draws too; an empty range gives its bound.
    g.items[0] = {0, 0, 1, 33, 33};
    // With one entry the time no longer matters: 12345 lies far past stamp 0 and is still
    // answered.
    g.lCount = 1;
    long v = -1;
    ASSERT_EQ(XSundryUtil_GetGradualValByTimestamp(&g, 12345, &v), XERR_NONE);
    EXPECT_EQ(v, 33);
    EXPECT_EQ(g.items[0].lValue, 33);
}

TEST(Keyframes, FarApartValuesStayBetweenTheirKeys) {
    // With a 64-bit long the stamps differ by exactly LONG_MAX, which still fits, but the values
    // differ by 2^64 - 1, which does not fit in a long.
    const std::vector<Key> keys = {{LONG_MIN / 2, LONG_MIN}, {LONG_MAX / 2, LONG_MAX}};
    _tag_XCertainGradualValue cg = MakeCertain(keys, 2);
    long prev = LONG_MIN;
    // The times must stay in ascending order, since each result is compared with the previous one.
    for (long t : {LONG_MIN / 2 + 1, LONG_MIN / 4, -1L, 0L, 1L, LONG_MAX / 4, LONG_MAX / 2 - 1}) {
        long v = 0;
        // No overflow on the way (UBSan would stop here); the values rise with the time.
        ASSERT_EQ(XSundryUtil_GetGradualValByTimestamp1(&cg, t, &v), XERR_NONE);
        EXPECT_GE(v, prev) << "time " << t;
        if (t == 0) {
            EXPECT_LT(labs(v), 1L << 50) << "the middle of the range is near 0";
        }
        prev = v;
    }
    _tag_XGradualCertainValue g = MakeGradual({{0, LONG_MAX}, {10, LONG_MIN}}, 2);
    long v = 0;
    ASSERT_EQ(XSundryUtil_GetGradualValByTimestamp(&g, 10, &v), XERR_NONE);
    // End keys must come back exactly, even when the fall between them is wider than a long can
    // hold.
    EXPECT_EQ(v, LONG_MIN);
    ASSERT_EQ(XSundryUtil_GetGradualValByTimestamp(&g, 0, &v), XERR_NONE);
    EXPECT_EQ(v, LONG_MAX);
}

TEST(Keyframes, NullArguments) {
    _tag_XGradualCertainValue g = MakeGradual({{0, 0}, {10, 10}}, 2);
    _tag_XCertainGradualValue cg = MakeCertain({{0, 0}, {10, 10}}, 2);
    _tag_XGradualColorValue col = MakeColour({{0, 0}, {10, 10}}, 2);
    long v;
    EXPECT_EQ(XSundryUtil_GetGradualValByTimestamp(nullptr, 0, &v), XERR_INVALID_PARAM);
    EXPECT_EQ(XSundryUtil_GetGradualValByTimestamp(&g, 0, nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(XSundryUtil_GetGradualValByTimestamp1(nullptr, 0, &v), XERR_INVALID_PARAM);
    EXPECT_EQ(XSundryUtil_GetGradualValByTimestamp1(&cg, 0, nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(XSundryUtil_GetColorGradualValByTimestamp(nullptr, 0, &v, &v, &v, &v), XERR_INVALID_PARAM);
    // A single null channel pointer is enough for refusal, though the record and the other
    // pointers are valid.
    EXPECT_EQ(XSundryUtil_GetColorGradualValByTimestamp(&col, 0, &v, &v, nullptr, &v), XERR_INVALID_PARAM);
}

TEST(Keyframes, CurveAndMotionFormulas) {
    EXPECT_EQ(XSundryUtil_CurveByX(0, 0, 0, 1, 2), 8.0);
    // These inputs give 1 + 1 + 0.75 + 0.5 = 3.25, with the constant term first and the cubic
    // factor fourth.
    EXPECT_EQ(XSundryUtil_CurveByX(1, 2, 3, 4, 0.5), fma(4.0, 0.125, fma(3.0, 0.25, fma(2.0, 0.5, 1.0))));
    // Factors within 1e-7 of zero leave their terms out, even where x is large.
    EXPECT_EQ(XSundryUtil_CurveByX(1, 1, 5e-8, -5e-8, 1e6), 1e6 + 1);
    // Just above the threshold the square term counts: 2e-7 * 1e12 adds 200000 to 1000001.
    EXPECT_EQ(XSundryUtil_CurveByX(1, 1, 2e-7, 0, 1e6), fma(2e-7, 1e12, 1e6 + 1));
    EXPECT_EQ(XSundryUtil_GetAccelerator(10.0f, 1.0f, 2.0f), 4.0f);
    EXPECT_EQ(XSundryUtil_GetAccelerator2(9.0f, 3.0f), 3.0f);
    // Undoes the first acceleration check: 1 * 2 + 4 * 2 * 2 / 2 = 10, the distance that gave 4
    // there.
    EXPECT_EQ(XSundryUtil_GetDistance(1.0f, 4.0f, 2.0f), 10.0f);
}

}  // namespace
