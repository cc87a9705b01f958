// BMP files: exact bytes of the dump, round trips, bad files and a bounded mutation loop.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/xbitmap.h"
#include "platform/xplatform.h"

namespace {

// Checks that XBmpDump and XBmpLoad agree on one BMP layout, by comparing file bytes and pixels
// with values worked out here. Bitmaps go out through XBmpDump and come back either as raw bytes
// through ReadFile or as pixels through XBmpLoad. The bad-file cases go the other way: ValidBmp
// builds a file in memory, an edit spoils it, and WriteFile puts it on disk for the loader.
// Whoever receives a bitmap from XBmpAlloc or XBmpLoad frees it with XBmpFree, and the temp files
// are removed at the end of the test or loop round.
typedef std::vector<uint8_t> Bytes;

// The process id keeps test processes that run side by side out of each other's files. Within one
// process the name alone must tell files apart.
std::string TempPath(const std::string& name) {
    return testing::TempDir() + "vyr_bmp_" + std::to_string(getpid()) + "_" + name;
}

// A file that can't be opened gives the same empty result as an empty file, so callers must check
// the size before indexing.
Bytes ReadFile(const std::string& path) {
    Bytes b;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return b;
    // An int, not a byte, so that a 0xFF byte in the file stays different from EOF.
    int c;
    while ((c = fgetc(f)) != EOF) b.push_back(static_cast<uint8_t>(c));
    fclose(f);
    return b;
}

// Returns void because ASSERT_NE needs it. A failed open leaves only this helper, not the calling
// test. Mode "wb" cuts an existing file to zero first, so a loop can reuse one path for shorter
// contents.
void WriteFile(const std::string& path, const Bytes& b) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!b.empty()) fwrite(b.data(), 1, b.size(), f);
    fclose(f);
}

// A bitmap with a known pattern in its pixels and a marker in its row padding.
__tag_XBITMAP* Pattern(unsigned long format, int w, int h) {
    __tag_XBITMAP* b = XBmpAlloc(format, w, h);
    if (b == nullptr) return nullptr;
    const long bpp = XBmpGetPxlBytes(format);
    // Fills whole rows, padding included; the loop below then overwrites only the pixel bytes.
    memset(b->plane[0], 0xEE, static_cast<size_t>(b->pitch[0]) * h);
    // The byte depends on both row and column, so swapped rows or shifted bytes show up. Row 1,
    // byte 2 gives 50 + 22 + 3 = 75; larger sums wrap, as in row 2, byte 14: 100 + 154 + 3 = 257
    // becomes 1.
    for (int y = 0; y < h; ++y)
        for (long i = 0; i < w * bpp; ++i) b->plane[0][y * b->pitch[0] + i] = static_cast<uint8_t>(y * 50 + i * 11 + 3);
    return b;
}

// Formats are not compared, and the row length comes from the first bitmap's format. Both bitmaps
// must therefore use the same number of bytes per pixel, and callers check the format themselves.
bool SamePixels(const __tag_XBITMAP* a, const __tag_XBITMAP* b) {
    if (a->width != b->width || a->height != b->height) return false;
    // Pixel bytes only: row padding may differ, and each bitmap is stepped by its own pitch.
    const long n = a->width * XBmpGetPxlBytes(a->format);
    for (int y = 0; y < a->height; ++y)
        if (memcmp(a->plane[0] + y * a->pitch[0], b->plane[0] + y * b->pitch[0], static_cast<size_t>(n)) != 0)
            return false;
    return true;
}

// ---------------------------------------------------------------- exact bytes of a 2x2 dump
struct DumpCase {
    unsigned long format;
    // Sized for the widest format. 8-bit cases use the first 2 bytes of a row, 24-bit cases 6 and
    // 32-bit cases 8.
    uint8_t pixels[2][8];   // bitmap rows 0 and 1, pixel bytes only
    Bytes expected;         // whole file except the 8-bit palette (checked separately)
};

// Header bytes written out by hand.
const Bytes kHdrGray = {
    0x42, 0x4D, 0x3E, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x04, 0x00, 0x00,  // file: 1086, at 1078
    0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The size 0x46 is 70: 54 header bytes plus two rows of 8, each holding 6 pixel bytes and 2 of
// padding.
const Bytes kHdrRgb = {
    0x42, 0x4D, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,  // file: 70, at 54
    0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The file size is again 70, because two 4-byte pixels fill 8 bytes without padding. Only the bit
// count, 0x20, differs from the 24-bit header.
const Bytes kHdrRgba = {
    0x42, 0x4D, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
    0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x20, 0x00,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The first argument is taken by value, so appending leaves the shared header constants as they
// are.
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(XBmpDump, ExactBytesOf2x2) {
    const DumpCase cases[] = {
        {0x1000, {{0x10, 0x20}, {0x30, 0x40}},
         // rows bottom-up, each padded to 4 bytes with zeros
         Cat(kHdrGray, {0x30, 0x40, 0, 0, 0x10, 0x20, 0, 0})},
        {0x3000, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
         Cat(kHdrRgb, {9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0})},
        {0x4000, {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}},
         Cat(kHdrRgba, {11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8})},
    };
    for (const DumpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.format);
        __tag_XBITMAP* b = XBmpAlloc(c.format, 2, 2);
        ASSERT_NE(b, nullptr);
        const long bpp = XBmpGetPxlBytes(c.format);
        memset(b->plane[0], 0xEE, static_cast<size_t>(b->pitch[0]) * 2);  // padding marker
        for (int y = 0; y < 2; ++y) memcpy(b->plane[0] + y * b->pitch[0], c.pixels[y], static_cast<size_t>(2 * bpp));
        // Taken with the padding. The file holds 24-bit and 32-bit pixels with the first and third
        // bytes exchanged, so a dump that swapped them in the caller's memory would show up in the
        // later comparison.
        Bytes before(b->plane[0], b->plane[0] + b->pitch[0] * 2);
        const std::string path = TempPath("dump2x2.bmp");
        ASSERT_EQ(XBmpDump(b, path.c_str()), XERR_NONE);
        Bytes file = ReadFile(path);
        if (c.format == 0x1000) {
            // 54 header bytes, 1024 palette bytes and two rows of 4. This must be a fatal check,
            // since the palette loop and the erase below index up to byte 1078.
            ASSERT_EQ(file.size(), 1086u);
            for (int i = 0; i < 256; ++i) {
                // Entry i is the grey level i: blue, green and red are equal and the fourth byte
                // is 0.
                const uint8_t entry[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
                ASSERT_EQ(memcmp(&file[54 + i * 4], entry, 4), 0) << "palette entry " << i;
            }
            // Cuts out bytes 54 to 1077, which leaves 62 bytes: the header and the rows, as in the
            // expected data.
            file.erase(file.begin() + 54, file.begin() + 1078);
        }
        EXPECT_EQ(file, c.expected);
        EXPECT_EQ(Bytes(b->plane[0], b->plane[0] + b->pitch[0] * 2), before) << "caller's bitmap changed";
        remove(path.c_str());
        XBmpFree(b);
    }
}

TEST(XBmpDump, RefusesOtherFormatsAndCreatesNoFile) {
    for (unsigned long f : {0x5002UL, 0x5003UL, 0x2000UL, 0x2001UL}) {
        __tag_XBITMAP* b = XBmpAlloc(f, 4, 2);
        ASSERT_NE(b, nullptr);
        const std::string path = TempPath("refused.bmp");
        // A file left by an earlier round would make the existence check below fail for the wrong
        // reason.
        remove(path.c_str());
        EXPECT_EQ(XBmpDump(b, path.c_str()), XERR_UNSUPPORTED) << std::hex << f;
        EXPECT_EQ(XStreamIsFileExists(path.c_str()), 0);
        XBmpFree(b);
    }
}

// ---------------------------------------------------------------- round trip
TEST(XBmpLoad, RoundTrip) {
    struct Case { unsigned long dumped, loaded; int w, h; bool swapped; };
    const Case cases[] = {
        {0x1000, 0x1000, 5, 3, false}, {0x3000, 0x3000, 5, 3, false}, {0x4000, 0x4000, 3, 4, false},
        {0x1000, 0x1000, 1, 1, false}, {0x3000, 0x3000, 7, 1, false},
        {0x3001, 0x3000, 3, 2, true},  {0x4001, 0x4000, 2, 3, true},  // B, G, R bitmaps load as R, G, B
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dumped << std::dec << " " << c.w << "x" << c.h);
        __tag_XBITMAP* b = Pattern(c.dumped, c.w, c.h);
        ASSERT_NE(b, nullptr);
        const std::string path = TempPath("roundtrip.bmp");
        ASSERT_EQ(XBmpDump(b, path.c_str()), XERR_NONE);
        __tag_XBITMAP* r = nullptr;
        ASSERT_EQ(XBmpLoad(path.c_str(), &r), XERR_NONE);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->format, c.loaded);
        __tag_XBITMAP* want = b;
        // The loaded pixels are in R, G, B order while the source is in B, G, R order, so the
        // source can't be compared directly. A converted copy stands in for it.
        if (c.swapped) {
            want = XBmpAlloc(c.loaded, c.w, c.h);
            ASSERT_EQ(XBmpCopy(b, want), XERR_NONE);  // converts B, G, R to R, G, B
        }
        EXPECT_TRUE(SamePixels(r, want));
        // In the plain cases both names point to the same bitmap, and freeing both would free it
        // twice.
        if (want != b) XBmpFree(want);
        XBmpFree(r);
        XBmpFree(b);
        remove(path.c_str());
    }
}

// ---------------------------------------------------------------- bad files
// A valid 24-bit 2x2 file, built from its fields.
Bytes ValidBmp(int w = 2, int h = 2, int bits = 24) {
    // Rounds the row up to whole 32-bit words. Width 3 at 24 bits gives (72 + 31) >> 5 = 3 words,
    // so 12 bytes for 9 pixel bytes.
    const int rowBytes = ((w * bits + 31) >> 5) * 4;
    // An 8-bit file has 256 palette entries of 4 bytes between headers and rows. They stay zero
    // here.
    const int offset = 54 + (bits == 8 ? 1024 : 0);
    // Starting from zeros also sets the fields not written below, among them the compression at
    // byte 30.
    Bytes b(static_cast<size_t>(offset + rowBytes * h), 0);
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i)); };
    b[0] = 'B'; b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, static_cast<uint32_t>(offset));
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    b[26] = 1; b[28] = static_cast<uint8_t>(bits);
    // Each byte takes the low 8 bits of its own offset, so a 2x2 24-bit file holds 54 to 69 in its
    // rows and a misplaced read gives a different value.
    for (size_t i = static_cast<size_t>(offset); i < b.size(); ++i) b[i] = static_cast<uint8_t>(i);
    return b;
}

// Stores a value low byte first, like the local helper in ValidBmp, but can be called from the
// table's lambdas, which capture nothing. The four bytes must already exist in the buffer.
void Put32(Bytes& b, size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i)); }

TEST(XBmpLoad, BadFiles) {
    struct Case { const char* why; Bytes file; long result; };
    const Bytes v = ValidBmp();
    // Each edit works on a fresh copy of the valid file, so a case holds just its own damage.
    auto with = [&](auto edit) { Bytes b = v; edit(b); return b; };
    // The expected codes differ by kind of fault: zero or negative sizes give XERR_NO_MEMORY,
    // while sizes too large for the file give XERR_FAILED. Width 3, for example, needs two 12-byte
    // rows, 24 bytes, but only 16 follow the headers.
    const Case cases[] = {
        {"empty file", {}, XERR_FAILED},
        {"bad magic: second byte not M", with([](Bytes& b) { b[1] = 'X'; }), XERR_UNSUPPORTED},
        {"bad magic: first byte", with([](Bytes& b) { b[0] = 'P'; }), XERR_UNSUPPORTED},
        {"truncated file header", Bytes(v.begin(), v.begin() + 10), XERR_FAILED},
        {"truncated information header", Bytes(v.begin(), v.begin() + 40), XERR_FAILED},
        {"headers only", Bytes(v.begin(), v.begin() + 54), XERR_FAILED},
        {"truncated rows", Bytes(v.begin(), v.end() - 3), XERR_FAILED},
        {"16 bits per pixel", with([](Bytes& b) { b[28] = 16; }), XERR_UNSUPPORTED},
        {"1 bit per pixel", with([](Bytes& b) { b[28] = 1; }), XERR_UNSUPPORTED},
        {"run-length compression", with([](Bytes& b) { b[30] = 1; }), XERR_UNSUPPORTED},
        {"bit-field compression", with([](Bytes& b) { b[30] = 3; }), XERR_UNSUPPORTED},
        {"top-down rows", with([](Bytes& b) { Put32(b, 22, static_cast<uint32_t>(-2)); }), XERR_UNSUPPORTED},
        {"zero width", with([](Bytes& b) { Put32(b, 18, 0); }), XERR_NO_MEMORY},
        {"negative width", with([](Bytes& b) { Put32(b, 18, static_cast<uint32_t>(-5)); }), XERR_NO_MEMORY},
        {"zero height", with([](Bytes& b) { Put32(b, 22, 0); }), XERR_NO_MEMORY},
        {"huge width and height", with([](Bytes& b) { Put32(b, 18, 0x7FFFFFFF); Put32(b, 22, 0x7FFFFFFF); }), XERR_FAILED},
        {"huge height", with([](Bytes& b) { Put32(b, 22, 100000000); }), XERR_FAILED},
        {"rows larger than the file", with([](Bytes& b) { Put32(b, 18, 3); }), XERR_FAILED},
        {"data offset past the end", with([](Bytes& b) { Put32(b, 10, 0xFFFFFF00u); }), XERR_FAILED},
        {"data offset inside the headers", with([](Bytes& b) { Put32(b, 10, 20); }), XERR_FAILED},
    };
    const std::string path = TempPath("bad.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFile(path, c.file);
        // A non-null marker that is compared but not dereferenced. It tells an untouched pointer
        // from one that was set to null.
        __tag_XBITMAP* sentinel = reinterpret_cast<__tag_XBITMAP*>(0x1234);
        __tag_XBITMAP* out = sentinel;
        EXPECT_EQ(XBmpLoad(path.c_str(), &out), c.result);
        EXPECT_EQ(out, sentinel) << "nothing is returned on failure";
    }
    remove(path.c_str());

    __tag_XBITMAP* out = nullptr;
    EXPECT_EQ(XBmpLoad(TempPath("missing.bmp").c_str(), &out), XERR_FILE_OPEN);
    EXPECT_EQ(XBmpLoad(std::string(300, 'a').c_str(), &out), XERR_FILE_OPEN) << "path too long";
    EXPECT_EQ(XBmpLoad(nullptr, &out), XERR_INVALID_PARAM);
    // The file was removed above, so this code also shows that the null out pointer is noticed
    // before a failed open is reported.
    EXPECT_EQ(XBmpLoad(path.c_str(), nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(out, nullptr);
}

// Rows are read from the file's data offset, not from the end of the headers.
TEST(XBmpLoad, ReadsRowsAtTheDataOffset) {
    Bytes b = ValidBmp(2, 2, 24);
    Bytes rows(b.begin() + 54, b.end());
    b.resize(54);
    // The row bytes run from 0x36 to 0x45, so 0x77 can't pass for a pixel if the gap is read by
    // mistake.
    b.insert(b.end(), 10, 0x77);  // gap (for example a larger information header)
    b.insert(b.end(), rows.begin(), rows.end());
    // The rows now start at 54 + 10 = 64, and the file is 80 bytes long.
    Put32(b, 10, 64);
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    const std::string path = TempPath("offset.bmp");
    WriteFile(path, b);
    __tag_XBITMAP* out = nullptr;
    ASSERT_EQ(XBmpLoad(path.c_str(), &out), XERR_NONE);
    // file row 0 (bytes 0..7 of rows) is bitmap row 1; B, G, R becomes R, G, B
    const uint8_t* r1 = out->plane[0] + out->pitch[0];
    // With the row bytes 54, 55, 56 of the first pixel, the loaded pixel must be 56, 55, 54.
    const uint8_t want1[6] = {rows[2], rows[1], rows[0], rows[5], rows[4], rows[3]};
    EXPECT_EQ(memcmp(r1, want1, 6), 0);
    // File row 1 starts at index 8, not 6, because two padding bytes end each row.
    const uint8_t want0[6] = {rows[10], rows[9], rows[8], rows[13], rows[12], rows[11]};
    EXPECT_EQ(memcmp(out->plane[0], want0, 6), 0);
    XBmpFree(out);
    remove(path.c_str());
}

// ---------------------------------------------------------------- mutation loop
// Random byte changes and cuts of valid files: every load either fails or gives a bitmap that
// fits the file (run under ASan this also proves no read or write goes astray).
TEST(XBmpLoad, BoundedMutationLoop) {
    // One seed for each bit depth that the tests load: 24, 8 and 32.
    const Bytes seeds[] = {ValidBmp(3, 2, 24), ValidBmp(5, 3, 8), ValidBmp(2, 2, 32)};
    const std::string path = TempPath("mutated.bmp");
    uint32_t rng = 0x9E3779B9u;
    // A xorshift generator with a fixed start value, so a failing iteration can be repeated. The
    // state must not be zero, since it would then stay zero.
    auto next = [&]() { rng ^= rng << 13; rng ^= rng >> 17; rng ^= rng << 5; return rng; };
    int loaded = 0;
    for (int iter = 0; iter < 1500; ++iter) {
        Bytes b = seeds[iter % 3];
        const int edits = 1 + static_cast<int>(next() % 4);
        for (int e = 0; e < edits; ++e) {
            // mostly the headers, where the sizes live
            size_t at = (next() % 4 != 0) ? next() % 54 : next() % b.size();
            b[at] = static_cast<uint8_t>(next());
        }
        // The new length is below the old one, so this is a real cut, down to an empty file at the
        // extreme.
        if (next() % 5 == 0) b.resize(next() % b.size());
        WriteFile(path, b);
        __tag_XBITMAP* out = nullptr;
        long rc = XBmpLoad(path.c_str(), &out);
        if (rc == XERR_NONE) {
            ASSERT_NE(out, nullptr);
            ++loaded;
            EXPECT_GE(out->width, 1);
            EXPECT_GE(out->height, 1);
            // Header sizes may be changed to large values, but a load that succeeds must not give
            // a pixel block larger than the file.
            EXPECT_LE(static_cast<size_t>(out->pitch[0]) * out->height, b.size());
            // Being volatile keeps the reads below from being optimised away.
            volatile uint8_t sum = 0;
            for (long i = 0; i < static_cast<long>(out->pitch[0]) * out->height; ++i) sum += out->plane[0][i];
            (void)sum;  // every byte was read (the sanitizers check the block)
            XBmpFree(out);
        } else {
            EXPECT_EQ(out, nullptr);
            // The file has just been written and the arguments are valid, so codes for open errors
            // or bad parameters would be wrong here.
            EXPECT_TRUE(rc == XERR_FAILED || rc == XERR_UNSUPPORTED || rc == XERR_NO_MEMORY) << rc;
        }
    }
    // If no changed file loaded, the checks on loaded bitmaps would not have run at all.
    EXPECT_GT(loaded, 0);
    remove(path.c_str());
}

}  // namespace
