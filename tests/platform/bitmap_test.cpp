// Bitmap layout, conversion types and copies between formats.
#include <gtest/gtest.h>

#include <malloc.h>
#include <string.h>

#include <vector>

#include "platform/xbitmap.h"
#include "platform/xplatform.h"

namespace {

// ---------------------------------------------------------------- XBmpAlloc layout
struct AllocCase {
    // Passed to XBmpAlloc unchanged, so it may be a code the library refuses.
    unsigned long format;
    // Long, not int, so that rows can hold sizes past 32 bits such as 0x80000000.
    long width, height;
    bool ok;
    // Expected pitch of each plane. RGB, grey and 16-bit rows round up to a multiple of 4, while
    // the NV21 and NV12 rows use the width itself for all three planes.
    int32_t pitch[3];
    long block;               // bytes of the pixel block
    long plane1, plane2;      // offsets from plane[0], -1 for null
    const char* why;
};

// For NV21 and NV12 the block is width x height x 3 / 2 in integer arithmetic, and the chroma
// planes start at width x height. A 7x5 NV21 has 35 luma bytes and 105 / 2 = 52 in all, so
// plane[2] sits at 35 and plane[1] at 36. Refused rows leave the layout fields at zero, as the
// test never reads them.
const AllocCase kAllocCases[] = {
    {0x3000, 1, 1, true, {4, 0, 0}, 4, -1, -1, "3 bytes rounded up to 4"},
    {0x4000, 3, 2, true, {12, 0, 0}, 24, -1, -1, "no padding for 4-byte pixels"},
    {0x4001, 1, 1, true, {4, 0, 0}, 4, -1, -1, "smallest BGRA"},
    {0x1000, 5, 3, true, {8, 0, 0}, 24, -1, -1, "grey row of 5 padded to 8"},
    {0x1000, 256, 7, true, {256, 0, 0}, 1792, -1, -1, "lookup table shape"},
    {0x2000, 3, 2, true, {8, 0, 0}, 16, -1, -1, "16-bit row of 6 padded to 8"},
    {0x2001, 2, 1, true, {4, 0, 0}, 4, -1, -1, "16-bit row of 4"},
    {0x3001, 5, 2, true, {16, 0, 0}, 32, -1, -1, "15 bytes padded to 16"},
    {0x5002, 4, 2, true, {4, 4, 4}, 12, 9, 8, "NV21: V at luma end, U after it"},
    {0x5002, 3, 3, true, {3, 3, 3}, 13, 10, 9, "odd NV21: (3*3*3)/2 truncated"},
    {0x5002, 5, 1, true, {5, 5, 5}, 7, 6, 5, "one-row NV21 has no chroma row"},
    {0x5002, 7, 5, true, {7, 7, 7}, 52, 36, 35, "odd NV21 7x5"},
    {0x5003, 4, 2, true, {4, 4, 4}, 12, 8, 9, "NV12: U at luma end, V after it"},
    {0x5003, 3, 3, true, {3, 3, 3}, 13, 9, 10, "odd NV12"},
    {0x1000, 0, 4, false, {}, 0, 0, 0, "zero width"},
    {0x1000, 4, -1, false, {}, 0, 0, 0, "negative height"},
    {0x9999, 4, 4, false, {}, 0, 0, 0, "unknown format allocates nothing"},
    {0x0000, 4, 4, false, {}, 0, 0, 0, "format 0 is unknown"},
    {0x1000, 0x80000000L, 1, false, {}, 0, 0, 0, "width beyond 32 bits"},
    {0x4000, 0x20000000L, 1, false, {}, 0, 0, 0, "pitch beyond 32 bits"},
    {0x1000, 0x7FFFFFFFL, 0x7FFFFFFFL, false, {}, 0, 0, 0, "pitch rounds past INT32_MAX"},
    {0x5002, 0x7FFFFFFFL, 0x7FFFFFFFL, false, {}, 0, 0, 0, "NV21 block overflows 64 bits"},
    {0x1000, 0x7FFFFFF0L, 0x7FFFFFFFL, false, {}, 0, 0, 0, "block too large to allocate"},
};

TEST(XBmpAlloc, LayoutTable) {
    for (const AllocCase& c : kAllocCases) {
        SCOPED_TRACE(c.why);
        __tag_XBITMAP* b = XBmpAlloc(c.format, c.width, c.height);
        if (!c.ok) {
            EXPECT_EQ(b, nullptr);
            // When the expectation holds this passes null, so XBmpFree has to accept it; after a
            // failed expectation it releases the unexpected bitmap.
            XBmpFree(b);
            continue;
        }
        // A failed ASSERT leaves the whole test, so the remaining rows are not run.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->format, c.format);
        EXPECT_EQ(b->width, c.width);
        EXPECT_EQ(b->height, c.height);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b->pitch[i], c.pitch[i]) << "pitch " << i;
        ASSERT_NE(b->plane[0], nullptr);
        // The usable size may exceed the requested one, so this is only a lower bound. It also
        // requires plane[0] to be the start of a malloc block.
        EXPECT_GE(static_cast<long>(malloc_usable_size(b->plane[0])), c.block);
        memset(b->plane[0], 0x5A, static_cast<size_t>(c.block));  // the whole block is ours (ASan)
        const long offs[2] = {c.plane1, c.plane2};
        for (int i = 0; i < 2; ++i) {
            if (offs[i] < 0)
                EXPECT_EQ(b->plane[i + 1], nullptr) << "plane " << i + 1;
            else
                EXPECT_EQ(b->plane[i + 1] - b->plane[0], offs[i]) << "plane " << i + 1;
        }
        XBmpFree(b);
    }
}

// ---------------------------------------------------------------- conversion types
TEST(XBmpGetConvertType, Matrix) {
    // The order here fixes the meaning of the entries in bytes and of the rows and columns in
    // expected, so a new format must be added to all three.
    const unsigned long f[] = {0x1000, 0x2000, 0x2001, 0x3000, 0x3001, 0x4000, 0x4001, 0x5002, 0x5003, 0x9999};
    const long bytes[] = {1, 2, 2, 3, 3, 4, 4, 1, 1, 0};
    // rows: source format, columns: destination format, in the order of f.
    const long expected[10][10] = {
        {1, 0, 0, 0, 0, 0, 0, 1, 1, 0},  // 0x1000
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0x2000
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0x2001
        {0, 0, 0, 2, 3, 2, 2, 0, 0, 0},  // 0x3000
        {0, 0, 0, 3, 2, 2, 2, 0, 0, 0},  // 0x3001
        {0, 0, 0, 2, 2, 4, 5, 0, 0, 0},  // 0x4000
        {0, 0, 0, 2, 2, 5, 4, 0, 0, 0},  // 0x4001
        {1, 0, 0, 0, 0, 0, 0, 1, 1, 0},  // 0x5002
        {1, 0, 0, 0, 0, 0, 0, 1, 1, 0},  // 0x5003
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // unknown
    };
    // The table is not symmetric by accident of layout only: both directions of each pair are
    // checked. A type above 0 does not promise a copy: 0x1000 to 0x5002 is type 1, yet XBmpCopy
    // refuses that pair with 3.
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(XBmpGetPxlBytes(f[s]), bytes[s]) << std::hex << f[s];
        for (int d = 0; d < 10; ++d)
            EXPECT_EQ(XBmpGetConvertType(f[s], f[d]), expected[s][d]) << std::hex << f[s] << " -> " << f[d];
    }
}

// ---------------------------------------------------------------- XBmpCopy
// A bitmap record over a buffer of our own: guard bytes before and after, rows of a chosen pitch.
struct Img {
    // Bytes before the first row and after the last one, where a stray write shows up in the
    // buffer comparison.
    static const long kGuard = 16;
    std::vector<uint8_t> buf;
    __tag_XBITMAP bmp;
    // The fill covers guards, pixels and row padding alike. Planes 1 and 2 stay null, so an NV21
    // image here has luma only.
    Img(unsigned long format, int w, int h, int pitch, uint8_t fill) {
        buf.assign(static_cast<size_t>(kGuard * 2 + pitch * h), fill);
        memset(&bmp, 0, sizeof(bmp));
        bmp.format = format;
        bmp.width = w;
        bmp.height = h;
        bmp.pitch[0] = pitch;
        // This points into the image's own buffer, so a member-wise copy of an Img still refers to
        // the original's bytes until plane[0] is set again.
        bmp.plane[0] = buf.data() + kGuard;
    }
    uint8_t* px(int x, int y, int bpp) { return bmp.plane[0] + y * bmp.pitch[0] + x * bpp; }
};

// Row size in bits rounded up to 32-bit words: 5 pixels of 3 bytes give (120 + 31) >> 5 = 4 words,
// or 16 bytes. It applies to NV21 as well, where width 6 gives 8, unlike the pitch XBmpAlloc
// chooses.
int Packed(unsigned long format, int w) { return static_cast<int>(((w * XBmpGetPxlBytes(format) * 8 + 31) >> 5) * 4); }

struct CopyCase {
    unsigned long src, dst;
    int w, h, dw, dh;
    // Zero on both sides with equal formats selects the block copy, which carries padding along.
    int srcExtra, dstExtra;  // bytes added to the packed pitch
    long result;
    const char* why;
};

const CopyCase kCopyCases[] = {
    {0x4000, 0x4000, 3, 2, 3, 2, 0, 0, 0, "same format, packed: one block copy"},
    {0x3000, 0x3000, 3, 3, 3, 3, 0, 0, 0, "same format, packed rows with padding"},
    {0x3000, 0x3000, 3, 3, 3, 3, 8, 0, 0, "same format, padded source rows"},
    {0x1000, 0x1000, 5, 2, 5, 2, 4, 12, 0, "grey, both padded"},
    {0x5002, 0x5002, 6, 2, 6, 2, 0, 0, 0, "NV21 luma plane only"},
    {0x3000, 0x3001, 5, 2, 5, 2, 4, 0, 0, "RGB to BGR swaps bytes 0 and 2"},
    {0x3001, 0x3000, 2, 3, 2, 3, 0, 4, 0, "BGR to RGB"},
    {0x4000, 0x4001, 3, 2, 3, 2, 8, 4, 0, "RGBA to BGRA swaps bytes 0 and 2"},
    {0x3000, 0x4001, 3, 2, 3, 2, 0, 8, 0, "RGB into BGRA: raw three bytes, alpha kept"},
    {0x4001, 0x3000, 3, 2, 3, 2, 4, 0, 0, "BGRA into RGB: raw three bytes"},
    {0x3001, 0x4000, 1, 1, 1, 1, 0, 0, 0, "BGR into RGBA: raw three bytes"},
    {0x1000, 0x5002, 4, 2, 4, 2, 0, 0, 3, "two different 1-byte codes"},
    {0x1000, 0x3000, 4, 2, 4, 2, 0, 0, 3, "not convertible"},
    {0x2000, 0x2000, 4, 2, 4, 2, 0, 0, 3, "16-bit is not convertible"},
    {0x4000, 0x4000, 3, 2, 3, 3, 0, 0, 3, "same width, different height"},
    {0x4000, 0x4000, 3, 2, 2, 2, 0, 0, 3, "different width"},
};

// Expected destination bytes, computed from the rules independently of the library.
std::vector<uint8_t> ExpectedCopy(const CopyCase& c, Img& s, const Img& d0) {
    Img d = d0;
    // The copied record still points into d0, so it is moved to this buffer before anything is
    // written.
    d.bmp.plane[0] = d.buf.data() + Img::kGuard;
    // A refused copy must leave the destination at its initial fill.
    if (c.result != 0) return d.buf;
    const int sb = static_cast<int>(XBmpGetPxlBytes(c.src)), db = static_cast<int>(XBmpGetPxlBytes(c.dst));
    // With both pitches packed, whole rows are copied. A 3x3 RGB image moves 36 bytes, of which 3
    // in each row of 12 are padding.
    if (c.src == c.dst && s.bmp.pitch[0] == Packed(c.src, c.w) && d.bmp.pitch[0] == Packed(c.dst, c.w)) {
        memcpy(d.bmp.plane[0], s.bmp.plane[0], static_cast<size_t>(d.bmp.pitch[0] * c.h));  // padding too
        return d.buf;
    }
    const bool swap = c.src != c.dst && sb == db;  // 3<->3 and 4<->4 of different order
    // Between 3-byte and 4-byte formats just three bytes move, so a 4-byte destination keeps its
    // fourth byte, here 0xA5.
    const int n = c.src == c.dst ? sb : (sb == db ? sb : 3);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            uint8_t* sp = s.px(x, y, sb);
            uint8_t* dp = d.px(x, y, db);
            // With swap set, k = 0 reads byte 2, k = 2 reads byte 0, and bytes 1 and 3 stay in
            // place.
            for (int k = 0; k < n; ++k) dp[k] = sp[swap && (k == 0 || k == 2) ? 2 - k : k];
        }
    return d.buf;
}

TEST(XBmpCopy, FormatPairsWithPaddingAndSentinels) {
    for (const CopyCase& c : kCopyCases) {
        SCOPED_TRACE(c.why);
        Img s(c.src, c.w, c.h, Packed(c.src, c.w) + c.srcExtra, 0);
        // Multiplying by the odd 7 gives values that repeat only after 256 bytes. The buffers here
        // are shorter, so a read from a wrong offset gives a different value.
        for (size_t i = 0; i < s.buf.size(); ++i) s.buf[i] = static_cast<uint8_t>(i * 7 + 1);
        Img d(c.dst, c.dw, c.dh, Packed(c.dst, c.dw) + c.dstExtra, 0xA5);
        const std::vector<uint8_t> srcBefore = s.buf;
        // Computed before the call, while d still holds nothing but its fill.
        const std::vector<uint8_t> expected = ExpectedCopy(c, s, d);
        EXPECT_EQ(XBmpCopy(&s.bmp, &d.bmp), c.result);
        // Compares the full buffer, so writes into the guards or into padding that should be kept
        // fail too.
        EXPECT_EQ(d.buf, expected);
        EXPECT_EQ(s.buf, srcBefore);
    }
    // A valid bitmap on the other side makes the null argument the sole reason for refusal.
    Img a(0x4000, 1, 1, 4, 0);
    EXPECT_EQ(XBmpCopy(nullptr, &a.bmp), XERR_INVALID_PARAM);
    EXPECT_EQ(XBmpCopy(&a.bmp, nullptr), XERR_INVALID_PARAM);
}

}  // namespace
