// Broken input: each case gets its code and leaves the out pointer as it was; a bounded mutation
// loop over a small PNG must never crash, leak or touch memory outside its blocks (ASan build).
#include <gtest/gtest.h>
#include <string.h>
#include <zlib.h>

#include <functional>
#include <random>

#include "gltoolkit/png_test_util.h"
#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"

namespace {

// Damages small PNGs in chosen or random ways and checks what the decoder entry points answer.
// SmallPng makes a good image, FindChunk and ChunkLength locate the bytes to spoil, and FixCrcs
// mends checksums where a case has to fail for some reason other than its CRC. Two table tests
// cover memory and file input, and a third loops over random edits. The out pointer is loaded with
// this sentinel before a call and a failed call has to leave it there, so the value is only
// compared, not dereferenced.
__tag_XBITMAP* const kUntouched = reinterpret_cast<__tag_XBITMAP*>(uintptr_t(0x5A5A5A5A));

std::vector<uint8_t> SmallPng(int colorType = XPNGW_RGB, int depth = 8, bool interlaced = false) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(XPngWriter_ToMemory(MakeTestImage(colorType, depth, PngTrns::None, interlaced, 9, 7), bytes));
    return bytes;
}

// Offset of the first chunk of the given type (its length field), or 0.
size_t FindChunk(const std::vector<uint8_t>& png, const char* type) {
    // Chunks start after the 8-byte signature, so 0 cannot be a real offset and can serve as the
    // not-found answer.
    size_t at = 8;
    while (at + 8 <= png.size()) {
        const uint32_t len = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) | png[at + 3];
        if (memcmp(&png[at + 4], type, 4) == 0) return at;
        // Length, type and CRC take 12 bytes around the data: after an IHDR of 13 data bytes the
        // next chunk starts at 8 + 12 + 13 = 33.
        at += 12 + size_t(len);
    }
    return 0;
}

uint32_t ChunkLength(const std::vector<uint8_t>& png, size_t at) {
    return (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) | png[at + 3];
}

// Recomputes every chunk CRC that lies wholly inside the data, so that mutations reach the
// decoder's deeper layers instead of stopping at the CRC test.
void FixCrcs(std::vector<uint8_t>& png) {
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t len = ChunkLength(png, at);
        // The loop condition guarantees at + 12 <= size, so the subtraction cannot wrap, and even
        // a mutated length of 0xFFFFFFFF is compared without overflow. A chunk that runs past the
        // end stops the walk, as no later boundary can be known.
        if (size_t(len) > png.size() - at - 12) break;
        // A PNG CRC covers the type and the data but not the length field, hence the start at +4
        // and the 4 + len bytes.
        const uint32_t crc = uint32_t(crc32(0, &png[at + 4], uInt(4 + len)));
        uint8_t* c = &png[at + 8 + len];
        c[0] = uint8_t(crc >> 24);
        c[1] = uint8_t(crc >> 16);
        c[2] = uint8_t(crc >> 8);
        c[3] = uint8_t(crc);
        at += 12 + size_t(len);
    }
}

struct BrokenCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    long expected;
};

TEST(PngErrors, BrokenBuffersFailWithOneAndStoreNothing) {
    const BrokenCase cases[] = {
        {"cut inside IDAT",
         [] {
             std::vector<uint8_t> p = SmallPng();
             const size_t idat = FindChunk(p, "IDAT");
             p.resize(idat + 8 + ChunkLength(p, idat) / 2);
             return p;
         },
         XERR_FAILED},
        {"cut inside the header", [] { std::vector<uint8_t> p = SmallPng(); p.resize(20); return p; }, XERR_FAILED},
        {"signature only", [] { std::vector<uint8_t> p = SmallPng(); p.resize(8); return p; }, XERR_FAILED},
        {"bad IHDR CRC",
         [] {
             std::vector<uint8_t> p = SmallPng();
             // 8 signature bytes, 8 bytes of length and type and 13 of IHDR data put the first CRC
             // byte at offset 29.
             p[8 + 8 + 13] ^= 0x01;
             return p;
         },
         XERR_FAILED},
        {"bad IDAT CRC",
         [] {
             std::vector<uint8_t> p = SmallPng();
             const size_t idat = FindChunk(p, "IDAT");
             p[idat + 8 + ChunkLength(p, idat)] ^= 0x80;
             return p;
         },
         XERR_FAILED},
        {"IEND missing (image complete)",
         [] {
             std::vector<uint8_t> p = SmallPng();
             // Cutting at the start of the chunk leaves all the image data in place; this is the
             // one case in the table that must decode.
             p.resize(FindChunk(p, "IEND"));
             return p;
         },
         XERR_NONE},
        {"not a PNG", [] { return std::vector<uint8_t>(64, 0x42); }, XERR_FAILED},
        {"one byte", [] { return std::vector<uint8_t>(1, 0x89); }, XERR_FAILED},
        {"zero-width header",
         [] {
             std::vector<uint8_t> p = SmallPng();
             // Offset 16 is the width: 8 signature bytes, then the length and type of IHDR.
             // Without the FixCrcs call below, the case would be a second bad-CRC test and say
             // nothing about the width.
             memset(&p[16], 0, 4);
             FixCrcs(p);
             return p;
         },
         XERR_FAILED},
        {"huge dimensions",
         [] {
             std::vector<uint8_t> p = SmallPng();
             const uint8_t big[8] = {0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF};
             memcpy(&p[16], big, 8);
             FixCrcs(p);
             return p;
         },
         XERR_FAILED},
    };
    const std::string dir = TestScratchDir();
    for (const BrokenCase& c : cases) {
        const std::vector<uint8_t> bytes = c.make();
        __tag_XBITMAP* bmp = kUntouched;
        const long res = XPngDecoder_DecByteBuffer(bytes.data(), bytes.size(), &bmp, 0);
        EXPECT_EQ(res, c.expected) << c.name;
        if (c.expected != XERR_NONE)
            EXPECT_EQ(bmp, kUntouched) << c.name;
        else if (bmp != kUntouched)
            XBmpFree(bmp);

        const std::string path = dir + "/broken.png";
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        // A successful decode above leaves a freed pointer here, so the sentinel has to be put
        // back. The file call also passes 1 where the memory call passed 0.
        bmp = kUntouched;
        EXPECT_EQ(XPngDecoder_DecFile(path.c_str(), &bmp, 1), c.expected) << c.name << " (file)";
        if (c.expected != XERR_NONE)
            EXPECT_EQ(bmp, kUntouched) << c.name << " (file)";
        else if (bmp != kUntouched)
            XBmpFree(bmp);
        remove(path.c_str());
    }
}

TEST(PngErrors, FilesAndArguments) {
    const std::string dir = TestScratchDir();
    const std::string empty = dir + "/empty.png";
    ASSERT_TRUE(WriteFileBytes(empty, {}));
    const std::string missing = dir + "/does-not-exist.png";
    const std::vector<uint8_t> good = SmallPng();
    const unsigned char* data = good.data();
    __tag_XBITMAP* bmp = kUntouched;

    struct ArgCase {
        const char* name;
        std::function<long()> call;
        // A negative value stands for any failure code: the directory case only requires something
        // other than XERR_NONE.
        long expected;
    };
    // Where a null out pointer meets an empty or missing file, XERR_INVALID_PARAM is expected,
    // which pins the argument check ahead of any file error. The last case claims ~0UL bytes while
    // data holds only good.size(), so the decoder has to give up with XERR_NO_MEMORY without
    // reading that far.
    const ArgCase cases[] = {
        {"empty file", [&] { return XPngDecoder_DecFile(empty.c_str(), &bmp, 0); }, XERR_FILE_EMPTY},
        {"missing file", [&] { return XPngDecoder_DecFile(missing.c_str(), &bmp, 0); }, XERR_FILE_OPEN},
        {"directory", [&] { return XPngDecoder_DecFile(dir.c_str(), &bmp, 0); }, -1},
        {"LoadPngImg missing file", [&] { return CXImgUtility::LoadPngImg(missing.c_str(), &bmp, 0); }, XERR_FILE_OPEN},
        {"DecFile null path", [&] { return XPngDecoder_DecFile(nullptr, &bmp, 0); }, XERR_INVALID_PARAM},
        {"DecFile null out", [&] { return XPngDecoder_DecFile(empty.c_str(), nullptr, 0); }, XERR_INVALID_PARAM},
        {"DecByteBuffer null data", [&] { return XPngDecoder_DecByteBuffer(nullptr, 10, &bmp, 0); }, XERR_INVALID_PARAM},
        {"DecByteBuffer size 0", [&] { return XPngDecoder_DecByteBuffer(data, 0, &bmp, 0); }, XERR_INVALID_PARAM},
        {"DecByteBuffer null out", [&] { return XPngDecoder_DecByteBuffer(data, good.size(), nullptr, 0); }, XERR_INVALID_PARAM},
        {"LoadPngImg null path", [&] { return CXImgUtility::LoadPngImg(nullptr, &bmp, 0); }, XERR_INVALID_PARAM},
        {"LoadPngImg null out", [&] { return CXImgUtility::LoadPngImg(missing.c_str(), nullptr, 0); }, XERR_INVALID_PARAM},
        {"LoadPngImgBuf null data", [&] { return CXImgUtility::LoadPngImgBuf(nullptr, 10, &bmp, 0); }, XERR_INVALID_PARAM},
        {"LoadPngImgBuf size 0", [&] { return CXImgUtility::LoadPngImgBuf(data, 0, &bmp, 0); }, XERR_INVALID_PARAM},
        {"LoadPngImgBuf null out", [&] { return CXImgUtility::LoadPngImgBuf(data, good.size(), nullptr, 0); }, XERR_INVALID_PARAM},
        {"size larger than any allocation", [&] { return XPngDecoder_DecByteBuffer(data, ~0UL, &bmp, 0); }, XERR_NO_MEMORY},
    };
    for (const ArgCase& c : cases) {
        bmp = kUntouched;
        const long res = c.call();
        if (c.expected >= 0)
            EXPECT_EQ(res, c.expected) << c.name;
        else
            EXPECT_NE(res, XERR_NONE) << c.name;
        EXPECT_EQ(bmp, kUntouched) << c.name;
    }
    remove(empty.c_str());
}

// Random byte changes, cuts and insertions over small PNGs of several kinds; half of the changed
// buffers get their CRCs mended so that the changes reach the image data.
TEST(PngErrors, MutationLoopNeverCorruptsMemory) {
    // The fixed seed gives the same number sequence on each run, so a failing iteration can be
    // replayed.
    std::mt19937 rng(20240611u);
    const std::vector<std::vector<uint8_t>> sources = {
        SmallPng(XPNGW_RGB, 8), SmallPng(XPNGW_PALETTE, 4), SmallPng(XPNGW_GREY, 2, true), SmallPng(XPNGW_RGBA, 16),
        SmallPng(XPNGW_GREY_ALPHA, 8, true)};
    int decoded = 0, failed = 0;
    for (int iter = 0; iter < 3000; ++iter) {
        // A fresh copy, so edits do not pile up across iterations. With five sources and the last
        // decoder argument taken from iter & 1, iterations 0 and 5 use the same source with
        // opposite row orders.
        std::vector<uint8_t> p = sources[iter % sources.size()];
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // Needs a non-empty buffer: cuts keep at least one byte and insertions only grow it,
            // so the modulus does not become zero.
            const size_t at = rng() % p.size();
            switch (rng() % 4) {
            case 0: p[at] = uint8_t(rng()); break;
            case 1: p[at] ^= uint8_t(1u << (rng() % 8)); break;
            case 2: p.resize(std::max<size_t>(1, at)); break;
            case 3: p.insert(p.begin() + long(at), uint8_t(rng())); break;
            }
        }
        // FixCrcs stops at the first length that runs past the end, so chunks from such an edit
        // onwards keep their old CRCs.
        if (rng() % 2) FixCrcs(p);
        __tag_XBITMAP* bmp = kUntouched;
        const long res = XPngDecoder_DecByteBuffer(p.data(), p.size(), &bmp, long(iter & 1));
        if (res == XERR_NONE) {
            ASSERT_NE(bmp, kUntouched);
            ASSERT_NE(bmp, nullptr);
            // Touch every row byte so that ASan sees any row that lies outside the block.
            unsigned sum = 0;
            for (int r = 0; r < bmp->height; ++r)
                for (int i = 0; i < bmp->pitch[0]; ++i) sum += bmp->plane[0][size_t(r) * bmp->pitch[0] + i];
            (void)sum;
            XBmpFree(bmp);
            ++decoded;
        } else {
            ASSERT_EQ(bmp, kUntouched) << "iteration " << iter;
            ++failed;
        }
    }
    EXPECT_GT(failed, 0);
    RecordProperty("decoded", decoded);
}

}  // namespace
