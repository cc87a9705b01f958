// PNG decoding into bitmaps (libpng 1.6). Every call decodes on the caller's thread and keeps no
// state between calls; several decodes may run at once on different threads.
#pragma once

#include "platform/xtypes.h"

struct png_struct_def;  // libpng's read structure (png_structp)
struct png_info_def;    // libpng's info structure (png_infop)

// Largest width and height a decoded picture may have (the largest texture side the library
// uses); a PNG whose header names more is refused with 1 before any bitmap is allocated, and so
// is one whose data is too short to hold the rows its header names.
#define XPNG_MAX_SIDE 16384

XEXTERN_C_BEGIN

// Decodes the PNG file at szPath into a new bitmap stored in *ppBmp (the caller frees it with
// XBmpFree). bFlip non-zero stores the picture bottom-up (first image row in the last bitmap row).
// Formats: grey 8/16 bits 0x1000; RGB and grey below 8 bits 0x3000; palette without transparency
// 0x3000; RGB with alpha, grey with alpha, and anything with a transparency chunk 0x4000.
// Results: 0; 2 bad argument; 0x1008 file cannot be opened; 0x1003 empty file; 4 no memory for
// the byte buffer; 1 for a broken PNG, a side above XPNG_MAX_SIDE, a failed read or no memory for
// the bitmap. On failure *ppBmp is left as it was.
XEXPORT long XPngDecoder_DecFile(const char* szPath, __tag_XBITMAP** ppBmp, long bFlip);

// Decodes lSize bytes of PNG data at pData (the bytes are copied first and not read again).
XEXPORT long XPngDecoder_DecByteBuffer(const unsigned char* pData, unsigned long lSize,
                                       __tag_XBITMAP** ppBmp, long bFlip);

// Reads every row of the image that png and info describe (after png_read_info and the
// transformations): row r at pBuffer + r * dwRowStride, or at pBuffer + (height - 1 - r) *
// dwRowStride when bFlip is non-zero. It turns interlace handling on and starts the rows itself
// (png_read_update_info), so the caller must not have started them. Transformed rows wider than
// dwRowStride raise a libpng error (the caller's setjmp) before any row is read. A null png,
// info or buffer does nothing.
XEXPORT void png_read_image2(struct png_struct_def* png, struct png_info_def* info, unsigned char* pBuffer,
                             uint32_t dwRowStride, uint8_t bFlip);

XEXTERN_C_END

#ifdef __cplusplus
// The door through which the rest of the system decodes images.
class XEXPORT CXImgUtility {
public:
    CXImgUtility();
    virtual ~CXImgUtility();

    static long Init();
    static long Deinit();
    // 2 for a null path or out pointer, else XPngDecoder_DecFile's result.
    static long LoadPngImg(const char* szPath, __tag_XBITMAP** ppBmp, long bFlip);
    // 2 for null data, a size of 0 or a null out pointer, else XPngDecoder_DecByteBuffer's result.
    static long LoadPngImgBuf(const unsigned char* pData, unsigned long lSize, __tag_XBITMAP** ppBmp,
                              long bFlip);
};
#endif
