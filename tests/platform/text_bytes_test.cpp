// Text functions on bytes above 0x7F. `char` is signed on x86_64 and unsigned on arm64: every
// answer here must be the same on both (the cross build runs this suite under qemu-aarch64).
#include <gtest/gtest.h>

#include <wchar.h>

#include "platform/xplatform.h"

namespace {

TEST(TextBytes, WideningTakesEachByteAsZeroTo255) {
    const char src[] = "a\x80\xE9\xFF";
    wchar_t dst[8];
    ASSERT_EQ(XCharToWChar(src, dst, 8), 5);
    EXPECT_EQ(static_cast<long>(dst[0]), 'a');
    EXPECT_EQ(static_cast<long>(dst[1]), 0x80);
    EXPECT_EQ(static_cast<long>(dst[2]), 0xE9);
    EXPECT_EQ(static_cast<long>(dst[3]), 0xFF);
    EXPECT_EQ(static_cast<long>(dst[4]), 0);
}

TEST(TextBytes, NarrowingKeepsTheLowByte) {
    const wchar_t src[] = {static_cast<wchar_t>(0x1E9), static_cast<wchar_t>(0xFF), static_cast<wchar_t>(0x12380), 0};
    char dst[8];
    ASSERT_EQ(XWCharToChar(src, dst, 8), 4);
    EXPECT_EQ(static_cast<unsigned char>(dst[0]), 0xE9);
    EXPECT_EQ(static_cast<unsigned char>(dst[1]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(dst[2]), 0x80);
    EXPECT_EQ(dst[3], 0);
}

// The capacity rules, with a high byte where the terminator would be cut.
TEST(TextBytes, WideningCapacity) {
    wchar_t dst[4] = {9, 9, 9, 9};
    EXPECT_EQ(XCharToWChar("\xE9\xE9\xE9\xE9", dst, 4), 4);
    EXPECT_EQ(static_cast<long>(dst[2]), 0xE9);
    EXPECT_EQ(static_cast<long>(dst[3]), 0) << "cut: the last unit is the terminator";
    EXPECT_EQ(XCharToWChar("abcdef", dst, 4), 4);
    EXPECT_EQ(XCharToWChar("ab", dst, 4), 3);
    EXPECT_EQ(XCharToWChar("ab", dst, 1), 1);
    EXPECT_EQ(static_cast<long>(dst[0]), 0);
    EXPECT_EQ(XCharToWChar("ab", dst, 0), 1);
}

// Byte comparisons order bytes as unsigned values, as the system library does, whatever the
// signedness of char.
TEST(TextBytes, ComparisonsOrderHighBytesAboveAscii) {
    EXPECT_GT(XSCsCmp("\xE9", "a"), 0);
    EXPECT_LT(XSCsCmp("a", "\x80"), 0);
    EXPECT_GT(XSCsNCmp("x\xFF", "x\x01", 2), 0);
    EXPECT_GT(XSCsICmp("\xC9", "z"), 0);
    EXPECT_GT(XMemCmp("\x80", "\x7F", 1), 0);
    EXPECT_EQ(XMemCmp("\x80\x81", "\x80\x81", 2), 0);
}

// wchar_t is signed on x86_64 and unsigned on arm64; for every character (up to U+10FFFF) the
// wide comparisons order by code point on both. (Units above 0x7FFFFFFF, which are no
// characters, would order differently: the system library compares them as wchar_t.)
TEST(TextBytes, WideComparisonsOrderByCodePoint) {
    const wchar_t high[] = {static_cast<wchar_t>(0x10FFFF), 0};
    const wchar_t latin[] = {static_cast<wchar_t>(0xE9), 0};
    EXPECT_GT(XWCsCmp(high, L"a"), 0);
    EXPECT_GT(XWCsCmp(latin, L"z"), 0);
    EXPECT_LT(XWCsNCmp(L"a", high, 1), 0);
    EXPECT_GT(XWCsICmp(latin, L"Z"), 0);
}

TEST(TextBytes, DuplicateKeepsHighBytes) {
    char* copy = nullptr;
    ASSERT_EQ(XSCsDuplicate("\xE9t\xE9", &copy), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "\xE9t\xE9");
    XMemFree(copy);
}

}  // namespace
