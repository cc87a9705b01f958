// BMP files: the debug dump writer and the loader (8-bit grey, 24-bit, 32-bit, uncompressed).
#include <string.h>

#include "platform/xbitmap.h"
#include "platform/xplatform.h"

namespace {

typedef __tag_XBITMAP XBmp;

const long kFileHeaderSize = 14;
const long kInfoHeaderSize = 40;
// Pixel data starts right after these 54 bytes, or after the palette in 8-bit files.
const long kHeadersSize = kFileHeaderSize + kInfoHeaderSize;  // 54
const long kPaletteSize = 256 * 4;                            // 8-bit files
const uint16_t kBmpType = 0x4D42;                             // "BM"

// Writes byte by byte, low byte first as BMP requires, so neither the host's byte order nor the
// alignment of p matters.
void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
// The casts to uint32_t come before the shifts; shifting a promoted int by 24 could reach its sign
// bit.
uint32_t Get16(const uint8_t* p) { return p[0] | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t Get32(const uint8_t* p) {
    return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Rounds a row up to a multiple of 4 bytes. Five pixels of 24 bits are 120 bits: (120 + 31) >> 5 =
// 4 words, so 16 bytes, 15 of them pixels.
long FileRowBytes(long width, long bits) { return ((width * bits + 31) >> 5) * 4; }

// Bits per pixel of a format the dump writes, 0 for the others.
long DumpBits(unsigned long format) {
    switch (format) {
        case XBMP_FMT_RGBA32:
        case XBMP_FMT_BGRA32: return 32;
        case XBMP_FMT_RGB24:
        case XBMP_FMT_BGR24: return 24;
        case XBMP_FMT_GRAY8: return 8;
        default: return 0;
    }
}

struct LoadFormat {
    uint32_t bits;
    unsigned long format;
};
// The formats name the channel order after XBmpLoad has swapped it, not the order in the file.
const LoadFormat kLoadFormats[] = {{8, XBMP_FMT_GRAY8}, {24, XBMP_FMT_RGB24}, {32, XBMP_FMT_RGBA32}};

// Writes the rows bottom-up through the caller's row buffer of the file's row length: the pixel
// bytes of each row, then zero padding (the bitmap's own padding is never read, it may lie
// outside a clipped view).
bool WriteRows(XHSTREAM fs, const XBmp* bmp, long bits, uint8_t* row) {
    const long rowBytes = FileRowBytes(bmp->width, bits);
    const long pixelBytes = static_cast<long>(bmp->width) * (bits / 8);
    // Clearing once is enough, since each row overwrites only the first pixelBytes and the padding
    // behind them stays zero.
    memset(row, 0, static_cast<size_t>(rowBytes));
    bool ok = true;
    for (long y = bmp->height - 1; y >= 0 && ok; --y) {
        // Steps by the bitmap's own pitch, which for a clipped view can exceed the file's row
        // length.
        memcpy(row, bmp->plane[0] + y * static_cast<long>(bmp->pitch[0]), static_cast<size_t>(pixelBytes));
        ok = XStreamWrite(fs, row, rowBytes) == 1;
    }
    return ok;
}

}  // namespace

extern "C" {

// Arguments, format and size are checked and memory is obtained before the file is opened, so
// those failures leave an existing file at path alone.
long XBmpDump(const XBmp* bmp, const char* path) {
    if (bmp == nullptr || path == nullptr || bmp->plane[0] == nullptr) return XERR_INVALID_PARAM;
    const long bits = DumpBits(bmp->format);
    if (bits == 0 || bmp->width < 1 || bmp->height < 1) return XERR_UNSUPPORTED;
    const long dataOffset = kHeadersSize + (bits == 8 ? kPaletteSize : 0);
    // A 5 x 2 image of 24 bits takes 16 * 2 + 54 = 86 bytes; an 8-bit one has its data at 54 +
    // 1024 = 1078.
    const long fileSize = FileRowBytes(bmp->width, bits) * bmp->height + dataOffset;
    // The header stores the file size in 32 bits, so a larger one could not be recorded.
    if (fileSize > static_cast<long>(UINT32_MAX)) return XERR_UNSUPPORTED;

    // The file always holds B, G, R(, A) bytes.
    XBmp* converted = nullptr;
    if (bmp->format == XBMP_FMT_RGBA32 || bmp->format == XBMP_FMT_RGB24) {
        // Source and target differ only in channel order, so XBmpCopy swaps bytes 0 and 2 of each
        // pixel. The caller's bitmap stays unchanged.
        converted = XBmpAlloc(bmp->format == XBMP_FMT_RGBA32 ? XBMP_FMT_BGRA32 : XBMP_FMT_BGR24,
                              bmp->width, bmp->height);
        if (converted == nullptr) return XERR_NO_MEMORY;
        XBmpCopy(bmp, converted);
    }
    const XBmp* out = converted != nullptr ? converted : bmp;
    // The row buffer before the file: no memory leaves no file behind.
    uint8_t* row = static_cast<uint8_t*>(XMemAlloc(FileRowBytes(bmp->width, bits)));
    if (row == nullptr) {
        // converted is null for formats that needed no swap, so XBmpFree has to accept null here
        // and below.
        XBmpFree(converted);
        return XERR_NO_MEMORY;
    }

    XHSTREAM fs = XStreamOpenFromFile(path, XSTREAM_MODE_WRITE);
    if (fs == nullptr) {
        XMemFree(row);
        XBmpFree(converted);
        return XERR_FILE_OPEN;
    }
    uint8_t hdr[kHeadersSize];
    // Fields not set below stay zero, among them the compression at offset 30, which XBmpLoad
    // requires to be 0.
    memset(hdr, 0, sizeof(hdr));
    Put16(hdr + 0, kBmpType);
    Put32(hdr + 2, static_cast<uint32_t>(fileSize));
    Put32(hdr + 10, static_cast<uint32_t>(dataOffset));
    Put32(hdr + 14, kInfoHeaderSize);
    Put32(hdr + 18, static_cast<uint32_t>(bmp->width));
    // A positive height marks the rows as bottom-up, matching the order in WriteRows.
    Put32(hdr + 22, static_cast<uint32_t>(bmp->height));
    Put16(hdr + 26, 1);
    Put16(hdr + 28, static_cast<uint32_t>(bits));
    bool ok = XStreamWrite(fs, hdr, kHeadersSize) == 1;
    if (ok && bits == 8) {
        uint8_t palette[kPaletteSize];
        for (int i = 0; i < 256; ++i) {
            // Entry i is the grey (i, i, i), so a pixel byte serves both as palette index and as
            // grey level.
            palette[i * 4 + 0] = palette[i * 4 + 1] = palette[i * 4 + 2] = static_cast<uint8_t>(i);
            palette[i * 4 + 3] = 0;
        }
        ok = XStreamWrite(fs, palette, kPaletteSize) == 1;
    }
    if (ok) ok = WriteRows(fs, out, bits, row);
    // Buffered data may fail only at the flush, so its result counts too. It runs even after a
    // failed write, and cleanup follows either way.
    if (XStreamFlush(fs) != 1) ok = false;
    XStreamClose(fs);
    XMemFree(row);
    XBmpFree(converted);
    return ok ? XERR_NONE : XERR_FAILED;
}

// *outBmp is written only on success, and the caller then owns the bitmap.
long XBmpLoad(const char* path, XBmp** outBmp) {
    if (path == nullptr || outBmp == nullptr) return XERR_INVALID_PARAM;
    XHSTREAM fs = XStreamOpenFromFile(path, XSTREAM_MODE_READ);
    if (fs == nullptr) return XERR_FILE_OPEN;
    XBmp* bmp = nullptr;
    // A bare break below means a short or inconsistent file; other causes set their own code
    // first. Each exit passes the one cleanup after the loop.
    long result = XERR_FAILED;
    uint8_t hdr[kHeadersSize];
    do {
        if (XStreamRead(fs, hdr, kFileHeaderSize) != 1) break;  // short file: 1
        // The type is tested before the second read, so a short file of another kind is reported
        // as unsupported.
        if (Get16(hdr) != kBmpType) { result = XERR_UNSUPPORTED; break; }
        if (XStreamRead(fs, hdr + kFileHeaderSize, kInfoHeaderSize) != 1) break;
        const uint32_t bits = Get16(hdr + 28);
        unsigned long format = 0;
        for (const LoadFormat& f : kLoadFormats)
            if (f.bits == bits) format = f.format;
        if (format == 0) { result = XERR_UNSUPPORTED; break; }
        if (Get32(hdr + 30) != 0) { result = XERR_UNSUPPORTED; break; }  // compressed
        // The signed cast lets a top-down file show up as a negative height.
        const long width = static_cast<int32_t>(Get32(hdr + 18));
        const long height = static_cast<int32_t>(Get32(hdr + 22));
        if (height < 0) { result = XERR_UNSUPPORTED; break; }  // top-down rows
        if (width < 1 || height < 1) { result = XERR_NO_MEMORY; break; }
        // The rows must lie inside the file before anything is allocated.
        const long dataOffset = static_cast<long>(Get32(hdr + 10));
        // This needs the width already checked as positive. A width near the 32-bit limit still
        // fits the 64-bit product.
        const long rowBytes = FileRowBytes(width, bits);
        long dataBytes, dataEnd;
        // Row length times height can pass 63 bits with a forged or damaged header, hence the
        // checked arithmetic. A 5 x 2 image of 24 bits at offset 54 needs a file of at least 86
        // bytes.
        if (dataOffset < kHeadersSize || __builtin_mul_overflow(rowBytes, height, &dataBytes) ||
            __builtin_add_overflow(dataBytes, dataOffset, &dataEnd) || dataEnd > XStreamGetSize(fs))
            break;
        bmp = XBmpAlloc(format, width, height);
        if (bmp == nullptr) { result = XERR_NO_MEMORY; break; }
        // Rows are read straight into the bitmap, so its pitch must equal the file's row length.
        // The seek skips any palette, and 8-bit pixels are taken as grey levels without looking at
        // it.
        if (bmp->pitch[0] != rowBytes || XStreamSeek(fs, XSTREAM_SEEK_BEGIN, dataOffset) != 0) break;
        bool ok = true;
        // The first row in the file is the bottom one, so filling starts at height - 1. File
        // padding lands in the bitmap's row padding.
        for (long y = height - 1; y >= 0 && ok; --y)
            ok = XStreamRead(fs, bmp->plane[0] + y * rowBytes, rowBytes) == 1;
        if (!ok) break;
        result = XERR_NONE;
    } while (false);
    XStreamClose(fs);
    if (result != XERR_NONE) {
        // Frees a partly read bitmap; bmp is still null when the failure came before the
        // allocation.
        XBmpFree(bmp);
        return result;
    }
    // B, G, R(, A) in the file; R, G, B(, A) in the bitmap.
    const long bpp = XBmpGetPxlBytes(bmp->format);
    // Grey images have a single channel and skip the swap. The fourth byte of 32-bit pixels stays
    // in place.
    if (bpp >= 3) {
        for (long y = 0; y < bmp->height; ++y) {
            uint8_t* p = bmp->plane[0] + y * static_cast<long>(bmp->pitch[0]);
            for (long x = 0; x < bmp->width; ++x, p += bpp) {
                uint8_t t = p[0];
                p[0] = p[2];
                p[2] = t;
            }
        }
    }
    *outBmp = bmp;
    return XERR_NONE;
}

}  // extern "C"
