#include "gltoolkit/xpngdecoder.h"

#include <png.h>
#include <setjmp.h>
#include <string.h>

#include "platform/xbitmap.h"
#include "platform/xplatform.h"

#define PNG_CODEC_TAG "PNG_CODEC"
#define XPNG_LIB_VERSION "1.6.16"

// Memory one ancillary chunk may take (libpng's usual default, set here so that every libpng
// build has it); a larger one fails the decode.
#define XPNG_CHUNK_BYTES_MAX 8000000UL
// Deflate packs at most 1032 bytes into one: compressed data of n bytes never holds more than
// 1032 n bytes of rows, however it was made.
#define XPNG_DEFLATE_RATIO_MAX 1032UL

namespace {

// The memory reader of one decode: the private copy of the PNG bytes and the read position.
struct XPngMemReader {
    const unsigned char* pData;
    long lSize;
    long lPos;
};

// How one PNG kind is read: the bitmap format and the bytes per pixel of its transformed rows.
struct XPngLayout {
    unsigned long dwFormat;
    long lBytesPerPixel;
};

}  // namespace

static void s_XPngDecoder_ReadDataCallBack(png_structp png, png_bytep pOut, png_size_t n) {
    XPngMemReader* pReader = static_cast<XPngMemReader*>(png_get_io_ptr(png));
    // n <= size - pos, written so that it cannot overflow.
    if (!pReader || pReader->lPos < 0 || pReader->lPos > pReader->lSize ||
        n > png_size_t(pReader->lSize - pReader->lPos)) {
        XOS_Trace(PNG_CODEC_TAG, "==>s_XPngDecoder_ReadDataCallBack(): [ERROR] failed");
        png_error(png, "read beyond the end of the PNG data");
    }
    memcpy(pOut, pReader->pData + pReader->lPos, n);
    pReader->lPos += long(n);
}

// Sets the transformations for the header's colour type and answers the bitmap layout that the
// transformed rows have. Every transformed row is 8 bits per channel.
static XPngLayout s_XPngDecoder_SetTransforms(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool bTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    long lChannels = 0;
    switch (colorType) {
    case PNG_COLOR_TYPE_PALETTE:
        png_set_packing(png);
        png_set_palette_to_rgb(png);
        lChannels = bTrns ? 4 : 3;
        break;
    case PNG_COLOR_TYPE_GRAY:
        // Grey below 8 bits and grey with a transparency colour become RGB (then RGBA).
        if (bitDepth < 8 || bTrns) {
            png_set_gray_to_rgb(png);
            lChannels = bTrns ? 4 : 3;
        } else {
            lChannels = 1;
        }
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        png_set_gray_to_rgb(png);
        lChannels = 4;
        break;
    case PNG_COLOR_TYPE_RGB:
        lChannels = bTrns ? 4 : 3;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
    default:
        lChannels = 4;
        break;
    }
    if (bitDepth == 16) png_set_strip_16(png);
    if (bTrns) png_set_tRNS_to_alpha(png);
    XPngLayout layout;
    layout.lBytesPerPixel = lChannels;
    layout.dwFormat = lChannels == 1 ? XBMP_FMT_GRAY8 : lChannels == 3 ? XBMP_FMT_RGB24 : XBMP_FMT_RGBA32;
    return layout;
}

// The libpng part of a decode. All that changes after setjmp is kept in volatile storage and
// nothing here has a destructor, so a libpng error can jump back safely. Answers 0 with the
// bitmap in *ppOut, or 1 (the bitmap freed).
static long s_XPngDecoder_Run(const char* szFunc, png_structp png, png_infop info, XPngMemReader* pReader,
                              long bFlip, __tag_XBITMAP** ppOut) {
    __tag_XBITMAP* volatile pBmp = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        XOS_Trace(PNG_CODEC_TAG, "==>%s(): [ERROR] Failed to read the PNG file", szFunc);
        XBmpFree(pBmp);
        return XERR_FAILED;
    }
    png_set_read_fn(png, pReader, s_XPngDecoder_ReadDataCallBack);
    // No side above the largest texture side the library uses: a larger header is refused while
    // it is read, before anything is allocated for the picture.
    png_set_user_limits(png, XPNG_MAX_SIDE, XPNG_MAX_SIDE);
    png_set_chunk_malloc_max(png, XPNG_CHUNK_BYTES_MAX);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The header alone does not size the bitmap: the data at hand must be able to hold the rows.
    const unsigned long dwRowBits = (unsigned long)width * png_get_channels(png, info) * png_get_bit_depth(png, info);
    const unsigned long dwRawBytes = (unsigned long)height * ((dwRowBits + 7) / 8);
    if (dwRawBytes / XPNG_DEFLATE_RATIO_MAX > (unsigned long)pReader->lSize) {
        XOS_Trace(PNG_CODEC_TAG, "==>%s(): [ERROR] %ux%u picture cannot fit in %ld bytes", szFunc, (unsigned)width,
                  (unsigned)height, pReader->lSize);
        return XERR_FAILED;
    }
    const XPngLayout layout = s_XPngDecoder_SetTransforms(png, info);

    pBmp = XBmpAlloc(layout.dwFormat, long(width), long(height));
    if (!pBmp) {
        XOS_Trace(PNG_CODEC_TAG, "==>%s(): [ERROR] no memory for output bitmap", szFunc);
        return XERR_FAILED;
    }
    // Every transformed row must fit in one bitmap row.
    if (pBmp->width != long(width) || pBmp->height != long(height) || pBmp->pitch[0] < 1 ||
        (unsigned long)width * (unsigned long)layout.lBytesPerPixel > (unsigned long)pBmp->pitch[0]) {
        XOS_Trace(PNG_CODEC_TAG, "==>%s(): [ERROR] rows do not fit the output bitmap", szFunc);
        XBmpFree(pBmp);
        return XERR_FAILED;
    }
    png_read_image2(png, info, pBmp->plane[0], uint32_t(pBmp->pitch[0]), bFlip != 0 ? 1 : 0);
    if (png_get_channels(png, info) != layout.lBytesPerPixel || png_get_bit_depth(png, info) != 8) {
        XOS_Trace(PNG_CODEC_TAG, "==>%s(): [ERROR] rows do not match the output bitmap format", szFunc);
        XBmpFree(pBmp);
        return XERR_FAILED;
    }
    *ppOut = pBmp;
    return XERR_NONE;
}

// Decodes the private byte copy pBuf (freed here in every case).
static long s_XPngDecoder_Decode(const char* szFunc, unsigned char* pBuf, long lSize, __tag_XBITMAP** ppBmp,
                                 long bFlip) {
    png_structp png = png_create_read_struct(XPNG_LIB_VERSION, nullptr, nullptr, nullptr);
    if (!png) {
        XOS_Trace(PNG_CODEC_TAG, "==>%s(): [ERROR] Failed to create png_ptr", szFunc);
        XMemFree(pBuf);
        return XERR_FAILED;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        XOS_Trace(PNG_CODEC_TAG, "==>%s(): [ERROR] Failed to create info_ptr", szFunc);
        png_destroy_read_struct(&png, nullptr, nullptr);
        XMemFree(pBuf);
        return XERR_FAILED;
    }
    XPngMemReader reader;
    reader.pData = pBuf;
    reader.lSize = lSize;
    reader.lPos = 0;
    __tag_XBITMAP* pBmp = nullptr;
    const long res = s_XPngDecoder_Run(szFunc, png, info, &reader, bFlip, &pBmp);
    png_destroy_read_struct(&png, &info, nullptr);
    XMemFree(pBuf);
    if (res == XERR_NONE) *ppBmp = pBmp;
    return res;
}

long XPngDecoder_DecFile(const char* szPath, __tag_XBITMAP** ppBmp, long bFlip) {
    if (!szPath || !ppBmp) return XERR_INVALID_PARAM;
    XHSTREAM hFile = XStreamOpenFromFile(szPath, XSTREAM_MODE_READ);
    if (!hFile) {
        XOS_Trace(PNG_CODEC_TAG, "==>XPngDecoder_DecFile(): [ERROR] fail to open file %s", szPath);
        return XERR_FILE_OPEN;
    }
    const long lSize = XStreamGetSize(hFile);
    if (lSize < 1) {
        XOS_Trace(PNG_CODEC_TAG, "==>XPngDecoder_DecFile(): [ERROR] file is empty");
        XStreamClose(hFile);
        return XERR_FILE_EMPTY;
    }
    unsigned char* pBuf = static_cast<unsigned char*>(XMemAlloc(lSize));
    if (!pBuf) {
        XOS_Trace(PNG_CODEC_TAG, "==>XPngDecoder_DecFile(): [ERROR] no memory for buffer, size=%ld", lSize);
        XStreamClose(hFile);
        return XERR_NO_MEMORY;
    }
    XMemSet(pBuf, 0, lSize);
    const long lRead = XStreamRead(hFile, pBuf, lSize);
    XStreamClose(hFile);
    if (lRead != 1) {
        XOS_Trace(PNG_CODEC_TAG, "==>XPngDecoder_DecFile(): [ERROR] fail to read file %s", szPath);
        XMemFree(pBuf);
        return XERR_FAILED;
    }
    return s_XPngDecoder_Decode("XPngDecoder_DecFile", pBuf, lSize, ppBmp, bFlip);
}

long XPngDecoder_DecByteBuffer(const unsigned char* pData, unsigned long lSize, __tag_XBITMAP** ppBmp, long bFlip) {
    if (lSize == 0 || !ppBmp || !pData) return XERR_INVALID_PARAM;
    // The byte count travels as a signed 64-bit value from here on.
    unsigned char* pBuf = lSize <= 0x7FFFFFFFFFFFFFFFUL ? static_cast<unsigned char*>(XMemAlloc(long(lSize))) : nullptr;
    if (!pBuf) {
        XOS_Trace(PNG_CODEC_TAG, "==>XPngDecoder_DecByteBuffer(): [ERROR] no memory for buffer, size=%ld", long(lSize));
        return XERR_NO_MEMORY;
    }
    XMemCpy(pBuf, pData, long(lSize));
    return s_XPngDecoder_Decode("XPngDecoder_DecByteBuffer", pBuf, long(lSize), ppBmp, bFlip);
}

void png_read_image2(struct png_struct_def* png, struct png_info_def* info, unsigned char* pBuffer,
                     uint32_t dwRowStride, uint8_t bFlip) {
    if (!png || !info || !pBuffer) return;
    // Whether the rows were started already can only be seen in libpng's private flags, and the
    // row count only in the info structure: the rows are started here, the public way, which also
    // brings the transformed row size into the info structure.
    const int nPasses = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) > dwRowStride) png_error(png, "transformed rows are wider than the row stride");
    if (nPasses < 1) return;
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < nPasses; ++pass) {
        for (png_uint_32 r = 0; r < height; ++r) {
            const png_uint_32 dst = bFlip ? height - 1 - r : r;
            png_read_row(png, pBuffer + size_t(dst) * dwRowStride, nullptr);
        }
    }
}

CXImgUtility::CXImgUtility() {}

CXImgUtility::~CXImgUtility() {}

long CXImgUtility::Init() { return XERR_NONE; }

long CXImgUtility::Deinit() { return XERR_NONE; }

long CXImgUtility::LoadPngImg(const char* szPath, __tag_XBITMAP** ppBmp, long bFlip) {
    if (!szPath || !ppBmp) return XERR_INVALID_PARAM;
    return XPngDecoder_DecFile(szPath, ppBmp, bFlip);
}

long CXImgUtility::LoadPngImgBuf(const unsigned char* pData, unsigned long lSize, __tag_XBITMAP** ppBmp, long bFlip) {
    if (!pData || lSize == 0 || !ppBmp) return XERR_INVALID_PARAM;
    return XPngDecoder_DecByteBuffer(pData, lSize, ppBmp, bFlip);
}
