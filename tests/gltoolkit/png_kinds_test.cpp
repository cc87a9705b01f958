// Every PNG kind the writer can make, decoded from memory and from a file, top-down and
// bottom-up, interlaced and not: format, pitch and every pixel byte against values computed from
// the samples.
#include <gtest/gtest.h>
#include <png.h>
#include <setjmp.h>
#include <string.h>

#include "gltoolkit/png_test_util.h"
#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"

namespace {

// Builds test images, encodes them and compares what the decoder returns with pixels worked out
// from the samples. One parameterised test walks the kKinds table: MakeTestImage and
// XPngWriter_ToMemory make the PNG, ExpectDecoded gives the wanted bytes, and ExpectBitmap checks
// the results of three entry points. The row reader tests go a level lower: ReadRows drives libpng
// over a MemSource and hands png_read_image2 a pattern-filled buffer, so that a stray write shows
// up. Errors raised by libpng come back to ReadRows through setjmp and turn into a false result.
struct PngKind {
    // Also becomes the test name suffix and the scratch file name, so it must be unique in the
    // table and use only letters, digits and underscores.
    const char* name;
    int colorType;
    int bitDepth;
    PngTrns trns;
    int width, height;
    unsigned long format;  // the bitmap format the decoder must choose
    const char* why;
};

// Odd widths everywhere so that 1- and 3-byte rows carry padding.
const PngKind kKinds[] = {
    {"RGB8", XPNGW_RGB, 8, PngTrns::None, 13, 11, XBMP_FMT_RGB24, "lookup images are 8-bit RGB"},
    {"RGB16", XPNGW_RGB, 16, PngTrns::None, 13, 11, XBMP_FMT_RGB24, "16-bit keeps the high byte"},
    {"RGBA8", XPNGW_RGBA, 8, PngTrns::None, 13, 11, XBMP_FMT_RGBA32, "alpha kept"},
    {"RGBA16", XPNGW_RGBA, 16, PngTrns::None, 9, 10, XBMP_FMT_RGBA32, "16-bit alpha stripped to 8"},
    {"GA8", XPNGW_GREY_ALPHA, 8, PngTrns::None, 13, 11, XBMP_FMT_RGBA32, "grey+alpha expands to RGBA"},
    {"GA16", XPNGW_GREY_ALPHA, 16, PngTrns::None, 9, 10, XBMP_FMT_RGBA32, "and is stripped to 8 bits"},
    {"G8", XPNGW_GREY, 8, PngTrns::None, 13, 11, XBMP_FMT_GRAY8, "grey stays one byte"},
    {"G16", XPNGW_GREY, 16, PngTrns::None, 13, 11, XBMP_FMT_GRAY8, "high byte of 16-bit grey"},
    {"G1", XPNGW_GREY, 1, PngTrns::None, 13, 11, XBMP_FMT_RGB24, "grey below 8 bits becomes RGB"},
    {"G2", XPNGW_GREY, 2, PngTrns::None, 13, 11, XBMP_FMT_RGB24, "levels scaled by 85"},
    {"G4", XPNGW_GREY, 4, PngTrns::None, 13, 11, XBMP_FMT_RGB24, "levels scaled by 17"},
    {"G8_tRNS", XPNGW_GREY, 8, PngTrns::Colour, 13, 11, XBMP_FMT_RGBA32, "grey with tRNS: RGB then alpha"},
    {"G16_tRNS", XPNGW_GREY, 16, PngTrns::Colour, 9, 10, XBMP_FMT_RGBA32, "tRNS matched on 16 bits"},
    {"G2_tRNS", XPNGW_GREY, 2, PngTrns::Colour, 13, 11, XBMP_FMT_RGBA32, "low-depth grey with tRNS"},
    {"RGB8_tRNS", XPNGW_RGB, 8, PngTrns::Colour, 13, 11, XBMP_FMT_RGBA32, "RGB with tRNS gains alpha"},
    {"RGB16_tRNS", XPNGW_RGB, 16, PngTrns::Colour, 9, 10, XBMP_FMT_RGBA32, "tRNS matched on 16 bits"},
    {"P8", XPNGW_PALETTE, 8, PngTrns::None, 13, 11, XBMP_FMT_RGB24, "palette without tRNS: RGB"},
    {"P8_tRNS", XPNGW_PALETTE, 8, PngTrns::Palette, 13, 11, XBMP_FMT_RGBA32, "palette alpha, last entry opaque"},
    {"P4", XPNGW_PALETTE, 4, PngTrns::None, 13, 11, XBMP_FMT_RGB24, "packed indices unpacked"},
    {"P2_tRNS", XPNGW_PALETTE, 2, PngTrns::Palette, 13, 11, XBMP_FMT_RGBA32, "packed indices with alpha"},
    {"P1", XPNGW_PALETTE, 1, PngTrns::None, 13, 11, XBMP_FMT_RGB24, "two-colour palette"},
    {"RGB8_1x1", XPNGW_RGB, 8, PngTrns::None, 1, 1, XBMP_FMT_RGB24, "smallest image, pitch 4"},
    {"RGB8_3x2", XPNGW_RGB, 8, PngTrns::None, 3, 2, XBMP_FMT_RGB24, "pitch 12, 3 padding bytes"},
    {"RGB8_256x3", XPNGW_RGB, 8, PngTrns::None, 256, 3, XBMP_FMT_RGB24, "pitch 768"},
    {"RGB8_512", XPNGW_RGB, 8, PngTrns::None, 512, 512, XBMP_FMT_RGB24, "colour-cube size, pitch 1536"},
};

// Rounds a row up to whole 32-bit words. Width 13 at 3 bytes is 312 bits: (312 + 31) >> 5 = 10
// words, a pitch of 40 with one padding byte. Rows of 4-byte pixels need no padding.
long PackedPitch(int width, int bytesPerPixel) { return ((long(width) * bytesPerPixel * 8 + 31) >> 5) * 4; }

// Compares a decoded bitmap with the expected pixels; row r of the image sits in bitmap row r,
// or height - 1 - r when flipped.
void ExpectBitmap(const __tag_XBITMAP* bmp, const XPngWriteImage& img, const ExpectedPixels& e, unsigned long format,
                  bool flip, const std::string& what) {
    ASSERT_NE(bmp, nullptr) << what;
    EXPECT_EQ(bmp->format, format) << what;
    ASSERT_EQ(bmp->width, img.width) << what;
    ASSERT_EQ(bmp->height, img.height) << what;
    // Fatal, because the row addresses below are computed from this pitch. A failed ASSERT leaves
    // only this helper, so the caller still reaches its XBmpFree.
    ASSERT_EQ(bmp->pitch[0], PackedPitch(img.width, e.bytesPerPixel)) << what;
    // Padding is left out of the comparison: at width 13 in RGB, 39 of the 40 bytes are checked.
    const size_t rowBytes = size_t(img.width) * e.bytesPerPixel;
    int badRows = 0;
    for (int r = 0; r < img.height && badRows < 3; ++r) {
        const uint8_t* got = bmp->plane[0] + size_t(flip ? img.height - 1 - r : r) * bmp->pitch[0];
        const uint8_t* want = e.pixels.data() + size_t(r) * rowBytes;
        if (memcmp(got, want, rowBytes) != 0) {
            ++badRows;
            // The search needs no bound, since memcmp has already found a differing byte within
            // rowBytes.
            size_t i = 0;
            while (got[i] == want[i]) ++i;
            ADD_FAILURE() << what << ": image row " << r << " differs first at byte " << i << " (pixel "
                          << i / e.bytesPerPixel << "): got " << int(got[i]) << ", want " << int(want[i]);
        }
    }
}

class PngKinds : public ::testing::TestWithParam<PngKind> {};

// Each kind is decoded 12 times: plain and interlaced, both row orders, three entry points. The
// expected pixels are computed once per PNG in top-down order; ExpectBitmap alone deals with the
// flip.
TEST_P(PngKinds, DecodesEveryByte) {
    const PngKind& k = GetParam();
    SCOPED_TRACE(k.why);
    const std::string dir = TestScratchDir();
    for (int interlaced = 0; interlaced < 2; ++interlaced) {
        const XPngWriteImage img = MakeTestImage(k.colorType, k.bitDepth, k.trns, interlaced != 0, k.width, k.height);
        std::vector<uint8_t> bytes;
        std::string err;
        ASSERT_TRUE(XPngWriter_ToMemory(img, bytes, &err)) << err;
        const ExpectedPixels e = ExpectDecoded(img);
        const std::string path = dir + "/" + k.name + (interlaced ? "_i.png" : ".png");
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        for (int flip = 0; flip < 2; ++flip) {
            const std::string what = std::string(k.name) + (interlaced ? " interlaced" : "") + (flip ? " flipped" : "");
            __tag_XBITMAP* bmp = nullptr;
            ASSERT_EQ(XPngDecoder_DecByteBuffer(bytes.data(), bytes.size(), &bmp, flip), XERR_NONE) << what;
            ExpectBitmap(bmp, img, e, k.format, flip != 0, what + " (memory)");
            XBmpFree(bmp);

            // Cleared so that the null check in ExpectBitmap cannot be satisfied by the pointer
            // just freed.
            bmp = nullptr;
            ASSERT_EQ(CXImgUtility::LoadPngImg(path.c_str(), &bmp, flip), XERR_NONE) << what;
            ExpectBitmap(bmp, img, e, k.format, flip != 0, what + " (file)");
            XBmpFree(bmp);

            bmp = nullptr;
            ASSERT_EQ(CXImgUtility::LoadPngImgBuf(bytes.data(), bytes.size(), &bmp, flip), XERR_NONE) << what;
            ExpectBitmap(bmp, img, e, k.format, flip != 0, what + " (CXImgUtility)");
            XBmpFree(bmp);
        }
        remove(path.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PngKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<PngKind>& i) { return std::string(i.param.name); });

// The row reader with a caller-owned buffer: rows land at the stride, nothing is written into
// the bytes between rows, and a stride narrower than the rows is refused before any row is read.
struct MemSource {
    const uint8_t* data;
    // pos does not exceed size, which keeps size - pos in ReadFromMem from wrapping.
    size_t size, pos;
};

// Read callback for libpng. png_error does not return: it jumps back to the setjmp in ReadRows, so
// the copy runs only when n bytes remain.
void ReadFromMem(png_structp png, png_bytep out, png_size_t n) {
    MemSource* src = static_cast<MemSource*>(png_get_io_ptr(png));
    if (n > src->size - src->pos) png_error(png, "short");
    memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// Reads with png_read_image2 into buf (stride bytes per row); false when libpng raised an error.
bool ReadRows(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& buf, uint32_t stride, bool flip) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemSource src{bytes.data(), bytes.size(), 0};
    png_set_read_fn(png, &src, ReadFromMem);
    // Changed after setjmp, so it must be volatile to have a defined value after a longjmp.
    volatile bool ok = false;
    // The reading calls sit inside this branch because an error comes back here with a non-zero
    // value, skips the branch and goes on to the cleanup, which therefore runs on both paths.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_read_info(png, info);
        png_read_image2(png, info, buf.data(), stride, flip ? 1 : 0);
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

TEST(PngRowReader, WritesOnlyTheRowsAtTheStride) {
    for (int interlaced = 0; interlaced < 2; ++interlaced) {
        const XPngWriteImage img = MakeTestImage(XPNGW_RGB, 8, PngTrns::None, interlaced != 0, 11, 9);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(XPngWriter_ToMemory(img, bytes));
        const ExpectedPixels e = ExpectDecoded(img);
        // 33 bytes of pixels and a gap of 7 give a stride of 40; flipped, image row 0 lies in
        // buffer row 8, at offset 320.
        const uint32_t stride = 11 * 3 + 7;
        for (int flip = 0; flip < 2; ++flip) {
            std::vector<uint8_t> buf(size_t(stride) * 9, 0xCD);
            ASSERT_TRUE(ReadRows(bytes, buf, stride, flip != 0));
            for (int r = 0; r < 9; ++r) {
                const uint8_t* row = buf.data() + size_t(flip ? 8 - r : r) * stride;
                EXPECT_EQ(memcmp(row, e.pixels.data() + size_t(r) * 33, 33), 0) << "row " << r;
                for (uint32_t i = 33; i < stride; ++i) EXPECT_EQ(row[i], 0xCD) << "padding of row " << r;
            }
        }
    }
}

TEST(PngRowReader, RefusesAStrideNarrowerThanTheRows) {
    const XPngWriteImage img = MakeTestImage(XPNGW_RGBA, 8, PngTrns::None, false, 8, 4);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(XPngWriter_ToMemory(img, bytes));
    // An RGBA row of 8 pixels takes 32 bytes, one more than the stride. With the 64 spare bytes,
    // rows written regardless would end at 3 * 31 + 32 = 125, still inside the buffer, and be
    // caught by the pattern check rather than overrun it.
    std::vector<uint8_t> buf(size_t(31) * 4 + 64, 0xCD);
    EXPECT_FALSE(ReadRows(bytes, buf, 31, false));
    for (uint8_t b : buf) ASSERT_EQ(b, 0xCD) << "nothing is read into a buffer that rows do not fit";
}

TEST(PngRowReader, NullArgumentsDoNothing) {
    std::vector<uint8_t> buf(16, 0xCD);
    // Called directly because ReadRows would create a real png struct. With none there is no jump
    // buffer for an error either, so the call has to return quietly.
    png_read_image2(nullptr, nullptr, buf.data(), 4, 0);
    for (uint8_t b : buf) EXPECT_EQ(b, 0xCD);
}

TEST(ImgUtility, InitAndDeinitAnswerZero) {
    EXPECT_EQ(CXImgUtility::Init(), XERR_NONE);
    EXPECT_EQ(CXImgUtility::Deinit(), XERR_NONE);
    CXImgUtility u;
    (void)u;
}

}  // namespace
