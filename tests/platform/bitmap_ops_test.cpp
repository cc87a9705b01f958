// Pixel operations on bad input: each refusal has its code and leaves every byte as it was.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <vector>

#include "platform/xbitmap.h"
#include "platform/xplatform.h"

namespace {

typedef __tag_XBITMAP XBmp;

std::vector<uint8_t> Bytes(const XBmp* b) {
    return std::vector<uint8_t>(b->plane[0], b->plane[0] + static_cast<long>(b->pitch[0]) * b->height);
}

XBmp* Filled(unsigned long format, int w, int h, uint8_t v) {
    XBmp* b = XBmpAlloc(format, w, h);
    if (b != nullptr) memset(b->plane[0], v, static_cast<size_t>(b->pitch[0]) * h);
    return b;
}

// Operations whose pixels need 3 or 4 bytes refuse narrower bitmaps with 3 before touching a
// pixel (a 1-byte row is shorter than width x 3 bytes).
TEST(XBmpOps, NarrowPixelsAreRefused) {
    struct Case {
        const char* why;
        unsigned long a, b, d;  // formats of the inputs and the destination
        std::function<long(XBmp*, XBmp*, XBmp*)> op;
        long result;
    };
    const Case cases[] = {
        {"inverse of grey", 0x1000, 0x1000, 0x1000, [](XBmp* a, XBmp*, XBmp* d) { return XBmpInverse(a, d); }, 3},
        {"inverse self of grey", 0x1000, 0x1000, 0x1000, [](XBmp* a, XBmp*, XBmp*) { return XBmpInverseSelf(a); }, 3},
        {"blend of grey", 0x1000, 0x1000, 0x1000, [](XBmp* a, XBmp* b, XBmp* d) { return XBmpBlend(9, a, b, d); }, 3},
        {"blend of mixed formats", 0x4000, 0x3000, 0x4000, [](XBmp* a, XBmp* b, XBmp* d) { return XBmpBlend(9, a, b, d); }, 2},
        {"alpha merge with a 3-byte overlay", 0x3000, 0x3000, 0x3000, [](XBmp* a, XBmp* b, XBmp* d) { return XBmpAlphaMerge(a, b, d); }, 3},
        {"alpha merge of grey", 0x1000, 0x4000, 0x1000, [](XBmp* a, XBmp* b, XBmp* d) { return XBmpAlphaMerge(a, b, d); }, 3},
        {"gray from grey", 0x1000, 0x1000, 0x4000, [](XBmp* a, XBmp*, XBmp* d) { return XBmp_Gray(a, d); }, 3},
        {"gray into grey", 0x4000, 0x1000, 0x1000, [](XBmp* a, XBmp*, XBmp* d) { return XBmp_Gray(a, d); }, 3},
        {"opacity into grey", 0x4000, 0x1000, 0x1000, [](XBmp* a, XBmp*, XBmp* d) { return XBmpOpacity(a, 50, d); }, 3},
        {"merge with alpha of grey", 0x1000, 0x1000, 0x1000, [](XBmp* a, XBmp* b, XBmp* d) { return XBmp_MergeWithAlphaBmp(a, b, d); }, 3},
        {"rotate into grey", 0x4000, 0x1000, 0x1000, [](XBmp* a, XBmp*, XBmp* d) { return XBmpRotate(a, 90, d); }, 3},
        {"rotate from RGB", 0x3000, 0x1000, 0x4000, [](XBmp* a, XBmp*, XBmp* d) { return XBmpRotate(a, 180, d); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        XBmp* a = Filled(c.a, 5, 5, 0x11);
        XBmp* b = Filled(c.b, 5, 5, 0x22);
        XBmp* d = Filled(c.d, 5, 5, 0x33);
        ASSERT_TRUE(a && b && d);
        const auto a0 = Bytes(a), b0 = Bytes(b), d0 = Bytes(d);
        EXPECT_EQ(c.op(a, b, d), c.result);
        EXPECT_EQ(Bytes(a), a0);
        EXPECT_EQ(Bytes(b), b0);
        EXPECT_EQ(Bytes(d), d0);
        XBmpFree(a);
        XBmpFree(b);
        XBmpFree(d);
    }
}

// A rectangle is checked before the destination record is written.
TEST(XBmpOps, ClipRefusesBadRectanglesUntouched) {
    struct Case { __tag_XRect r; long result; int w, h; long offset; const char* why; };
    const Case cases[] = {
        {{1, 2, 4, 5}, 0, 3, 3, 2 * 16 + 1 * 4, "inside"},
        {{-3, -1, 9, 9}, 0, 4, 6, 0, "clamped to the bitmap"},
        {{2, 1, 2, 5}, 2, 0, 0, 0, "empty width"},
        {{1, 3, 3, 3}, 2, 0, 0, 0, "empty height"},
        {{3, 1, 1, 4}, 2, 0, 0, 0, "inverted columns"},
        {{0, 4, 2, 1}, 2, 0, 0, 0, "inverted rows"},
        {{4, 0, 9, 2}, 2, 0, 0, 0, "left beyond the width"},
        {{0, 6, 2, 9}, 2, 0, 0, 0, "top beyond the height"},
        {{-5, 0, 0, 2}, 2, 0, 0, 0, "right below 1"},
        {{0, -5, 2, 0}, 2, 0, 0, 0, "bottom below 1"},
    };
    XBmp* src = XBmpAlloc(0x4000, 4, 6);
    ASSERT_NE(src, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        XBmp dst;
        memset(&dst, 0x5C, sizeof(dst));
        XBmp before = dst;
        EXPECT_EQ(XBmpClip(src, &dst, &c.r), c.result);
        if (c.result != 0) {
            EXPECT_EQ(memcmp(&dst, &before, sizeof(dst)), 0);
            continue;
        }
        EXPECT_EQ(dst.width, c.w);
        EXPECT_EQ(dst.height, c.h);
        EXPECT_EQ(dst.pitch[0], src->pitch[0]);
        EXPECT_EQ(dst.plane[0] - src->plane[0], c.offset);
    }
    XBmpFree(src);
}

// Bilinear resampling reads the neighbour sample within the image at the last column and row.
TEST(XBmpOps, BilinearResampleStaysInsideTheSource) {
    XBmp* src = XBmpAlloc(0x4000, 2, 2);
    XBmp* dst = XBmpAlloc(0x4000, 3, 3);
    ASSERT_TRUE(src && dst);
    const uint8_t px[4][4] = {{0, 0, 0, 0}, {200, 100, 50, 255}, {100, 0, 0, 0}, {0, 100, 200, 255}};
    for (int i = 0; i < 4; ++i) memcpy(src->plane[0] + (i / 2) * src->pitch[0] + (i % 2) * 4, px[i], 4);
    EXPECT_EQ(XBmpResample(src, dst, 0), 0);
    // dst (2, 2) samples source (4/3, 4/3): x0 = y0 = 1 is the last column and row.
    const uint8_t* last = dst->plane[0] + 2 * dst->pitch[0] + 2 * 4;
    EXPECT_EQ(memcmp(last, px[3], 4), 0);
    // dst (1, 0) samples (2/3, 0): between source (0, 0) and (1, 0) with weight 2/3.
    const uint8_t* mid = dst->plane[0] + 4;
    EXPECT_EQ(mid[0], static_cast<uint8_t>(200.0f * (2.0f / 3.0f) + 0.5f));
    XBmpFree(src);
    XBmpFree(dst);
}

// The flip swaps the pixel bytes of each row: NV21 rows of an odd width are not rounded up.
TEST(XBmpOps, VerticalFlipOfOddRows) {
    for (unsigned long f : {0x5002UL, 0x1000UL, 0x3000UL}) {
        SCOPED_TRACE(f);
        XBmp* b = XBmpAlloc(f, 5, 3);
        ASSERT_NE(b, nullptr);
        const long row = 5 * XBmpGetPxlBytes(f);
        for (int y = 0; y < 3; ++y) memset(b->plane[0] + y * b->pitch[0], 10 + y, static_cast<size_t>(row));
        EXPECT_EQ(XBmpVerteicalFlipSelf(b), 0);
        for (int y = 0; y < 3; ++y)
            for (long i = 0; i < row; ++i) ASSERT_EQ(b->plane[0][y * b->pitch[0] + i], 12 - y);
        XBmpFree(b);
    }
}

}  // namespace
