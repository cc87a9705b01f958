/*
 * Turns an image held as one 16-bit value per sample into PNG bytes with libpng. CheckImage runs
 * first, and the packing and encoding steps rely on the ranges it has checked. PackRows builds the
 * rows, Encode hands them to libpng, and WriteToVector collects the output in the caller's vector.
 * The file functions build on XPngWriter_ToMemory, and the 8-bit savers first copy their pixels
 * into samples without the row padding.
 */
#include "tools/common/xpngwriter.h"

#include <png.h>
#include <setjmp.h>
#include <stdio.h>
#include <string.h>

namespace {

struct MemSink {
    std::vector<uint8_t>* out;
};

// libpng calls this repeatedly with pieces of the stream, so the bytes are appended; the io
// pointer is the MemSink given to png_set_write_fn.
void WriteToVector(png_structp png, png_bytep data, png_size_t n) {
    MemSink* sink = static_cast<MemSink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + n);
}

// With no flush callback libpng would use its own, which takes the io pointer for a FILE.
void FlushNothing(png_structp) {}

void SetErr(std::string* err, const char* text) {
    if (err) *err = text;
}

bool CheckImage(const XPngWriteImage& img, std::string* err) {
    const int d = img.bitDepth;
    if (img.width < 1 || img.height < 1) return SetErr(err, "size below 1"), false;
    switch (img.colorType) {
    case XPNGW_GREY:
        if (d != 1 && d != 2 && d != 4 && d != 8 && d != 16) return SetErr(err, "bad grey depth"), false;
        break;
    case XPNGW_PALETTE:
        if (d != 1 && d != 2 && d != 4 && d != 8) return SetErr(err, "bad palette depth"), false;
        // Depth d can index 1 << d entries, so 2 bits allow 4 colours. The limit of 256 at 8 bits
        // also keeps the pal array in Encode large enough.
        if (img.palette.empty() || img.palette.size() % 3 != 0 || img.palette.size() / 3 > (1u << d))
            return SetErr(err, "bad palette"), false;
        if (img.paletteAlpha.size() > img.palette.size() / 3) return SetErr(err, "tRNS longer than palette"), false;
        if (img.hasTrnsColor) return SetErr(err, "palette images take paletteAlpha"), false;
        break;
    case XPNGW_RGB:
    case XPNGW_GREY_ALPHA:
    case XPNGW_RGBA:
        if (d != 8 && d != 16) return SetErr(err, "bad depth"), false;
        if (img.colorType != XPNGW_RGB && img.hasTrnsColor) return SetErr(err, "tRNS colour with alpha"), false;
        break;
    default:
        return SetErr(err, "bad colour type"), false;
    }
    if (img.colorType != XPNGW_PALETTE && !img.paletteAlpha.empty())
        return SetErr(err, "paletteAlpha without palette"), false;
    const size_t want = size_t(img.width) * size_t(img.height) * size_t(XPngWriter_Channels(img.colorType));
    if (img.samples.size() != want) return SetErr(err, "sample count does not match the size"), false;
    // Held in 32 bits because 16-bit depth gives 65536; at depth 4 the limit is 16, so 15 passes
    // and 16 fails.
    const uint32_t limit = 1u << d;
    for (uint16_t s : img.samples)
        if (uint32_t(s) >= limit) return SetErr(err, "sample out of range"), false;
    // An index can fit the depth and still miss the palette: with 3 colours at 2 bits, index 3 is
    // refused.
    if (img.colorType == XPNGW_PALETTE)
        for (uint16_t s : img.samples)
            if (s >= img.palette.size() / 3) return SetErr(err, "index outside the palette"), false;
    return true;
}

// Packs the samples into libpng's row layout: sub-byte samples MSB first, 16-bit big-endian.
std::vector<uint8_t> PackRows(const XPngWriteImage& img, size_t& rowBytes) {
    const int ch = XPngWriter_Channels(img.colorType);
    const size_t bitsPerRow = size_t(img.width) * ch * img.bitDepth;
    // Rounds up to whole bytes: 10 one-bit pixels take 2 bytes.
    rowBytes = (bitsPerRow + 7) / 8;
    // Zero-filled because sub-byte samples are ORed in, which also leaves the spare bits of a row
    // at 0.
    std::vector<uint8_t> rows(rowBytes * img.height, 0);
    for (int y = 0; y < img.height; ++y) {
        uint8_t* row = rows.data() + rowBytes * y;
        const uint16_t* src = img.samples.data() + size_t(y) * img.width * ch;
        for (size_t i = 0; i < size_t(img.width) * ch; ++i) {
            const uint16_t s = src[i];
            switch (img.bitDepth) {
            case 16:
                row[2 * i] = uint8_t(s >> 8);
                row[2 * i + 1] = uint8_t(s);
                break;
            case 8:
                row[i] = uint8_t(s);
                break;
            default: {
                const size_t bit = i * img.bitDepth;
                // At depth 2, sample 1 starts at bit 2 and shifts by 8 - 2 - 2 = 4, so value 3
                // sets 0x30 in byte 0.
                const int shift = 8 - img.bitDepth - int(bit % 8);
                row[bit / 8] |= uint8_t(s << shift);
                break;
            }
            }
        }
    }
    return rows;
}

// Everything libpng touches lives in this function's frame or on the heap before setjmp.
bool Encode(const XPngWriteImage& img, png_structp png, png_infop info, png_bytep* rowPtrs) {
    // A libpng error jumps back here and returns false. The vectors and libpng structs belong to
    // the caller, so the jump skips no destructor and the caller frees them either way.
    if (setjmp(png_jmpbuf(png))) return false;
    // The colour type is passed unconverted, so the XPNGW_ constants have to equal libpng's own
    // values.
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), img.bitDepth, img.colorType,
                 img.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (img.colorType == XPNGW_PALETTE) {
        const int n = int(img.palette.size() / 3);
        png_color pal[256];
        for (int i = 0; i < n; ++i) {
            pal[i].red = img.palette[3 * i];
            pal[i].green = img.palette[3 * i + 1];
            pal[i].blue = img.palette[3 * i + 2];
        }
        png_set_PLTE(png, info, pal, n);
        if (!img.paletteAlpha.empty())
            png_set_tRNS(png, info, img.paletteAlpha.data(), int(img.paletteAlpha.size()), nullptr);
    } else if (img.hasTrnsColor) {
        png_color_16 c;
        memset(&c, 0, sizeof(c));
        c.gray = img.trnsGrey;
        c.red = img.trnsRed;
        c.green = img.trnsGreen;
        c.blue = img.trnsBlue;
        png_set_tRNS(png, info, nullptr, 0, &c);
    }
    png_set_rows(png, info, rowPtrs);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

int XPngWriter_Channels(int colorType) {
    switch (colorType) {
    case XPNGW_RGB: return 3;
    case XPNGW_GREY_ALPHA: return 2;
    case XPNGW_RGBA: return 4;
    default: return 1;
    }
}

bool XPngWriter_ToMemory(const XPngWriteImage& img, std::vector<uint8_t>& out, std::string* err) {
    // Cleared before the check, so that a rejected image leaves no stale bytes.
    out.clear();
    if (!CheckImage(img, err)) return false;
    size_t rowBytes = 0;
    std::vector<uint8_t> rows = PackRows(img, rowBytes);
    std::vector<png_bytep> rowPtrs(img.height);
    for (int y = 0; y < img.height; ++y) rowPtrs[y] = rows.data() + rowBytes * y;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return SetErr(err, "png_create_write_struct failed"), false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return SetErr(err, "png_create_info_struct failed"), false;
    }
    MemSink sink{&out};
    png_set_write_fn(png, &sink, WriteToVector, FlushNothing);
    const bool ok = Encode(img, png, info, rowPtrs.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        out.clear();
        SetErr(err, "libpng write error");
    }
    return ok;
}

bool XPngWriter_ToFile(const char* szPath, const XPngWriteImage& img, std::string* err) {
    if (!szPath) return SetErr(err, "null path"), false;
    std::vector<uint8_t> bytes;
    if (!XPngWriter_ToMemory(img, bytes, err)) return false;
    // Opened only after encoding has succeeded, so a rejected image does not truncate an existing
    // file.
    FILE* f = fopen(szPath, "wb");
    if (!f) return SetErr(err, "cannot open the file"), false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is evaluated first, so the file is closed after a short write too, and an error while
    // flushing is caught.
    if (fclose(f) != 0 || !ok) return SetErr(err, "cannot write the file"), false;
    return true;
}

static bool SavePacked8(const char* szPath, const uint8_t* pPix, int width, int height, int dwStride, int ch) {
    // dwStride counts bytes and may exceed the row: 5 RGB pixels with a stride of 16 use 15 bytes
    // and skip 1. The error text is not passed on.
    if (!szPath || !pPix || width < 1 || height < 1 || dwStride < width * ch) return false;
    XPngWriteImage img;
    img.width = width;
    img.height = height;
    img.bitDepth = 8;
    img.colorType = ch == 4 ? XPNGW_RGBA : XPNGW_RGB;
    img.samples.resize(size_t(width) * height * ch);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width * ch; ++i)
            img.samples[size_t(y) * width * ch + i] = pPix[size_t(y) * dwStride + i];
    return XPngWriter_ToFile(szPath, img);
}

bool XPngWriter_SaveRGBA8(const char* szPath, const uint8_t* pRGBA, int width, int height, int dwStride) {
    return SavePacked8(szPath, pRGBA, width, height, dwStride, 4);
}

bool XPngWriter_SaveRGB8(const char* szPath, const uint8_t* pRGB, int width, int height, int dwStride) {
    return SavePacked8(szPath, pRGB, width, height, dwStride, 3);
}
