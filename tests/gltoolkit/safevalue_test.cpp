// CXSafeValue: the bytes each setter writes, the 511/512 limits, and readers that never see a
// torn 264-byte structure while a writer alternates two patterns.
#include <gtest/gtest.h>
#include <string.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gltoolkit/xsafevalue.h"

namespace {

// The tests treat the cell as raw memory: they fill it with a known byte, call one setter, then
// read everything back to see which bytes changed and which did not. Further tests try sizes and
// texts on both sides of the limit and check that a refused call changes nothing. The last one
// runs three reader threads against one writer. The constant is the largest structure size the
// cell accepts, so one read shows as much of it as a single call can.
constexpr long kProbe = 511;

// Fills the first 511 bytes of the cell with 0xEE so that the bytes a setter writes stand out.
void Prime(CXSafeValue& cell) {
    std::vector<uint8_t> fill(kProbe, 0xEE);
    ASSERT_EQ(cell.SetStructValue(fill.data(), kProbe), XERR_NONE);
}

// The buffer starts at zero, so after a refused read the caller gets zeros along with the recorded
// failure.
std::vector<uint8_t> Cell(CXSafeValue& cell) {
    std::vector<uint8_t> out(kProbe, 0);
    EXPECT_EQ(cell.GetStructValue(out.data(), kProbe), XERR_NONE);
    return out;
}

// Gives the bytes of v in the machine's own memory order, so 0xBEEF becomes EF BE on a
// little-endian machine. If T is narrower than width the rest stays zero; if it is wider, its last
// bytes in memory are dropped.
template <typename T>
std::vector<uint8_t> BytesOf(T v, size_t width) {
    std::vector<uint8_t> b(width, 0);
    memcpy(b.data(), &v, sizeof(T) < width ? sizeof(T) : width);
    return b;
}

struct WidthCase {
    const char* name;
    size_t width;                       // bytes the setter writes
    // std::function lets the handle case, whose lambdas capture a variable, share one array with
    // the lambdas that capture nothing.
    std::function<long(CXSafeValue&)> set;
    std::vector<uint8_t> bytes;         // what those bytes hold
    std::function<bool(CXSafeValue&)> readsBack;
};

TEST(SafeValue, EachSetterWritesItsWidth) {
    // All eight bytes differ, so a handle cut to 32 bits or stored in the wrong order would show.
    // The pointer is only compared, never followed.
    void* const handle = reinterpret_cast<void*>(uintptr_t(0x0123456789ABCDEFull));
    // The floating-point values -1.5 and 3.25 are exact in binary, so comparing them with == is
    // sound. The widths of 8 for long, unsigned long and pointers assume a 64-bit platform with an
    // 8-byte long.
    const WidthCase cases[] = {
        {"byte (widened to 8)", 8, [](CXSafeValue& c) { return c.SetByteValue(0xA5); }, BytesOf<uint64_t>(0xA5, 8),
         [](CXSafeValue& c) { return c.GetByteValue() == 0xA5; }},
        {"word", 2, [](CXSafeValue& c) { return c.SetWordValue(0xBEEF); }, BytesOf<uint16_t>(0xBEEF, 2),
         [](CXSafeValue& c) { return c.GetWordValue() == 0xBEEF; }},
        {"float", 4, [](CXSafeValue& c) { return c.SetFloatValue(-1.5f); }, BytesOf<float>(-1.5f, 4),
         [](CXSafeValue& c) { return c.GetFloatValue() == -1.5f; }},
        {"dword", 8, [](CXSafeValue& c) { return c.SetDwordValue(0xFEDCBA9876543210ul); },
         BytesOf<unsigned long>(0xFEDCBA9876543210ul, 8),
         [](CXSafeValue& c) { return c.GetDwordValue() == 0xFEDCBA9876543210ul; }},
        {"long", 8, [](CXSafeValue& c) { return c.SetLongValue(-2); }, BytesOf<long>(-2, 8),
         [](CXSafeValue& c) { return c.GetLongValue() == -2; }},
        {"boolean", 8, [](CXSafeValue& c) { return c.SetBooleanValue(1); }, BytesOf<long>(1, 8),
         [](CXSafeValue& c) { return c.GetBooleanValue() == 1; }},
        {"handle", 8, [=](CXSafeValue& c) { return c.SetHandleValue(handle); }, BytesOf<void*>(handle, 8),
         [=](CXSafeValue& c) { return c.GetHandleValue() == handle; }},
        {"double", 8, [](CXSafeValue& c) { return c.SetDoubleValue(3.25); }, BytesOf<double>(3.25, 8),
         [](CXSafeValue& c) { return c.GetDoubleValue() == 3.25; }},
    };
    for (const WidthCase& wc : cases) {
        CXSafeValue cell;
        Prime(cell);
        EXPECT_EQ(wc.set(cell), XERR_NONE) << wc.name;
        const std::vector<uint8_t> got = Cell(cell);
        EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + long(wc.width)), wc.bytes) << wc.name;
        // No case writes the byte 0xEE, so any change past the width is visible. For the word case
        // this checks bytes 2 to 510.
        for (size_t i = wc.width; i < got.size(); ++i) ASSERT_EQ(got[i], 0xEE) << wc.name << " byte " << i;
        EXPECT_TRUE(wc.readsBack(cell)) << wc.name;
    }
}

TEST(SafeValue, StartsClearedAndWidensBytes) {
    CXSafeValue cell;
    const std::vector<uint8_t> fresh = Cell(cell);
    for (uint8_t b : fresh) ASSERT_EQ(b, 0);
    // Sets all eight bytes to 0xFF. If SetByteValue stored a single byte, the seven others would
    // stay 0xFF and the long would read back negative instead of 0x7F.
    cell.SetLongValue(-1);
    cell.SetByteValue(0x7F);
    EXPECT_EQ(cell.GetLongValue(), 0x7F);
}

TEST(SafeValue, StructLimits) {
    CXSafeValue cell;
    // The buffer is longer than any size passed below, so a call that was wrongly accepted would
    // still read inside it.
    std::vector<uint8_t> buf(600, 0x3C);
    EXPECT_EQ(cell.SetStructValue(buf.data(), 511), XERR_NONE);
    EXPECT_EQ(cell.SetStructValue(buf.data(), 512), XERR_NO_MEMORY);
    EXPECT_EQ(cell.SetStructValue(buf.data(), 600), XERR_NO_MEMORY);
    EXPECT_EQ(cell.SetStructValue(buf.data(), 0), XERR_INVALID_PARAM);
    EXPECT_EQ(cell.SetStructValue(buf.data(), -5), XERR_INVALID_PARAM);
    EXPECT_EQ(cell.SetStructValue(nullptr, 4), XERR_INVALID_PARAM);
    // The filler differs from the 0x3C in the cell, so copied bytes can be told from untouched
    // ones.
    std::vector<uint8_t> out(600, 0x11);
    EXPECT_EQ(cell.GetStructValue(out.data(), 512), XERR_NO_MEMORY);
    EXPECT_EQ(out[0], 0x11) << "a refused read copies nothing";
    EXPECT_EQ(cell.GetStructValue(out.data(), 0), XERR_INVALID_PARAM);
    EXPECT_EQ(cell.GetStructValue(nullptr, 4), XERR_INVALID_PARAM);
    EXPECT_EQ(cell.GetStructValue(out.data(), 511), XERR_NONE);
    for (int i = 0; i < 511; ++i) ASSERT_EQ(out[i], 0x3C);
    EXPECT_EQ(out[511], 0x11) << "no byte beyond the size is written";
    // A shorter structure leaves the rest of the cell as it was.
    const uint8_t two[2] = {1, 2};
    EXPECT_EQ(cell.SetStructValue(two, 2), XERR_NONE);
    EXPECT_EQ(cell.GetStructValue(out.data(), 4), XERR_NONE);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 0x3C);
}

TEST(SafeValue, StringLimits) {
    CXSafeValue cell;
    // With its terminator this text takes 512 bytes, the most that fits; one more character needs
    // 513.
    const std::string fits(511, 'x');
    const std::string tooLong(512, 'y');
    char buf[XSAFEVALUE_CELL_SIZE + 8];
    EXPECT_EQ(cell.SetStringValue(fits.c_str()), XERR_NONE);
    memset(buf, 0x7A, sizeof(buf));
    EXPECT_EQ(cell.GetStringValue(buf), XERR_NONE);
    EXPECT_EQ(std::string(buf), fits);
    // The terminator lands in buf[511], so buf[512] is the first byte the copy must leave alone.
    EXPECT_EQ(buf[512], 0x7A) << "the copy stops at the terminator";
    EXPECT_EQ(cell.SetStringValue(tooLong.c_str()), XERR_NO_MEMORY);
    EXPECT_EQ(cell.GetStringValue(buf), XERR_NONE);
    EXPECT_EQ(std::string(buf), fits) << "a refused text leaves the cell";
    EXPECT_EQ(cell.SetStringValue(nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(cell.GetStringValue(nullptr), XERR_INVALID_PARAM);
    // A text clears the whole cell first.
    EXPECT_EQ(cell.SetStringValue("ab"), XERR_NONE);
    const std::vector<uint8_t> got = Cell(cell);
    EXPECT_EQ(got[0], 'a');
    EXPECT_EQ(got[1], 'b');
    // The cell held 511 times 'x' before, so a setter that wrote just "ab" and its terminator
    // would leave an 'x' at index 3.
    for (size_t i = 2; i < got.size(); ++i) ASSERT_EQ(got[i], 0) << i;
    EXPECT_EQ(cell.SetStringValue(""), XERR_NONE);
    EXPECT_EQ(cell.GetStringValue(buf), XERR_NONE);
    EXPECT_EQ(buf[0], '\0');
}

// 264 bytes: the size of the engine's effect-parameter record.
struct Pattern264 {
    // A plain byte array has no padding, so memcmp on the whole structure compares nothing but
    // pattern bytes.
    uint8_t bytes[264];
};
static_assert(sizeof(Pattern264) == 264, "pattern size");

TEST(SafeValue, ReadersNeverSeeATornStructure) {
    CXSafeValue cell;
    Pattern264 a, b;
    // The patterns differ at every index: i and i * 3 have the same lowest bit, while 0xA0 is even
    // and 0x5F is odd. At index 1 they hold 0xA1 and 0x5C. Any mixture of the two therefore
    // matches neither.
    for (int i = 0; i < 264; ++i) {
        a.bytes[i] = uint8_t(0xA0 ^ i);
        b.bytes[i] = uint8_t(0x5F ^ (i * 3));
    }
    // Must come before the readers start, because the zeros of a fresh cell match neither pattern
    // and would be counted as torn.
    ASSERT_EQ(cell.SetStructValue(&a, sizeof(a)), XERR_NONE);
    std::atomic<bool> stop{false};
    std::atomic<long> torn{0}, reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back([&] {
            Pattern264 got;
            while (!stop.load()) {
                cell.GetStructValue(&got, sizeof(got));
                if (memcmp(&got, &a, sizeof(got)) != 0 && memcmp(&got, &b, sizeof(got)) != 0) ++torn;
                ++reads;
            }
        });
    for (int i = 0; i < 20000; ++i) cell.SetStructValue((i & 1) ? &b : &a, sizeof(a));
    // Let every reader finish some reads while the writes go on, however the threads were run.
    for (int i = 0; reads.load() < 3000 && i < 2000000; ++i) cell.SetStructValue((i & 1) ? &b : &a, sizeof(a));
    stop = true;
    // The readers use the cell, the patterns and the counters by reference, so they must be joined
    // before these locals go and before the totals are judged.
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(torn.load(), 0);
    // Without a single read, a torn count of zero would prove nothing.
    EXPECT_GT(reads.load(), 0);
}

static_assert(!std::is_copy_constructible<CXSafeValue>::value, "CXSafeValue is not copied");

}  // namespace
