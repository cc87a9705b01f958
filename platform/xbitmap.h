// Bitmap operations over __tag_XBITMAP (platform/xtypes.h): allocation, copy and conversion,
// pixel operations, and the BMP debug dump and loader. Pure memory operations; none locks.
//
// Layout made by XBmpAlloc:
// - packed formats: one plane, pitch[0] = ((width * bits + 31) >> 5) * 4, block pitch * height;
// - NV21 (0x5002) and NV12 (0x5003): width x height luma, then height / 2 rows of width bytes of
//   interleaved chroma pairs; pitch[0..2] = width; block (width * height * 3) / 2 bytes.
//   NV21: plane[2] = first chroma byte (V), plane[1] = plane[2] + 1 (U).
//   NV12: plane[1] = first chroma byte (U), plane[2] = plane[1] + 1 (V).
// The record and its pixel block are two allocations; XBmpFree frees both.
// A record made by XBmpClip points into another bitmap's block: free only the record (XMemFree).
//
// Sizes are computed in 64 bits; a size whose block would overflow, or an unknown format, gives
// null. Every operation touches plane[0] only and walks rows by each bitmap's own pitch.
#pragma once

#include "platform/xtypes.h"

XEXTERN_C_BEGIN

XEXPORT __tag_XBITMAP* XBmpAlloc(unsigned long format, long width, long height);
XEXPORT void XBmpFree(__tag_XBITMAP* bmp);

// Bytes per pixel: 1 (0x1000, 0x5002, 0x5003), 2, 3, 4, or 0 for an unknown format.
XEXPORT long XBmpGetPxlBytes(unsigned long format);
// 1: both 1 byte; 2: both 3 bytes and equal codes, or one 3 and the other 4 bytes;
// 3: both 3 bytes, codes differ; 4: both 4 bytes, equal; 5: both 4 bytes, differ; 0 otherwise.
XEXPORT long XBmpGetConvertType(unsigned long srcFormat, unsigned long dstFormat);

// Copies pixels between two bitmaps of the same size (3 otherwise, 2 for null, 3 when not
// convertible). Type 2 between a 3-byte and a 4-byte format is a raw copy of the first three
// bytes in order, whatever the channel orders (RGB into BGRA stays R, G, B in bytes 0..2), and a
// 4-byte destination keeps its fourth byte; callers rely on this. Type 3 and 5 swap bytes 0 and 2.
XEXPORT long XBmpCopy(const __tag_XBITMAP* src, __tag_XBITMAP* dst);
// Writes the low bytes of colour (byte 0 first) into every pixel of 1-, 3- and 4-byte formats.
XEXPORT long XBmpFillColor(__tag_XBITMAP* bmp, unsigned long colour);

// BMP files: 8-bit (grey palette), 24-bit and 32-bit, uncompressed, bottom-up.
// XBmpLoad: 0, 2 null arguments, 1 short or inconsistent file, 3 not a BMP / unsupported depth /
// compressed / top-down, 4 no memory or too large, 0x1008 cannot open. Formats 0x1000, 0x3000,
// 0x4000.
XEXPORT long XBmpLoad(const char* path, __tag_XBITMAP** outBmp);
// XBmpDump: 0x1000, 0x3000/0x3001, 0x4000/0x4001 (3 otherwise, nothing written); the file holds
// B, G, R(, A). 2 null, 4 no memory, 0x1008 cannot open, 1 write failure.
XEXPORT long XBmpDump(const __tag_XBITMAP* bmp, const char* path);

XEXPORT __tag_XBITMAP* XBmpClone(const __tag_XBITMAP* bmp);
// Makes dst a view of rect inside src. 2 for null or an empty, inverted or outside rectangle
// (dst untouched then).
XEXPORT long XBmpClip(const __tag_XBITMAP* src, __tag_XBITMAP* dst, const __tag_XRect* rect);
XEXPORT void XBmpCalcFitinSize(long maxWidth, long maxHeight, long* width, long* height,
                               double* scale);
XEXPORT __tag_XSize XBmpCalcRotateSize(long width, long height, long angle);
// dst must have the size XBmpCalcRotateSize gives (2), src and dst 4 bytes per pixel (3).
XEXPORT long XBmpRotate(const __tag_XBITMAP* src, long angle, __tag_XBITMAP* dst);
XEXPORT __tag_XBITMAP* XBmpRotate2(const __tag_XBITMAP* src, long angle);
// mode 0 bilinear, other modes nearest.
XEXPORT long XBmpResample(const __tag_XBITMAP* src, __tag_XBITMAP* dst, long mode);
// mode 10 colour dodge, 9 screen, 24 linear burn, other modes average. 3+ bytes per pixel.
XEXPORT long XBmpBlend(long mode, const __tag_XBITMAP* base, const __tag_XBITMAP* layer,
                       __tag_XBITMAP* dst);
XEXPORT long XBmpOpacity(const __tag_XBITMAP* src, long percent, __tag_XBITMAP* dst);
XEXPORT long XBmpInverse(const __tag_XBITMAP* src, __tag_XBITMAP* dst);
XEXPORT long XBmpInverseSelf(__tag_XBITMAP* bmp);
XEXPORT long XBmpVerteicalFlipSelf(__tag_XBITMAP* bmp);
// overlay: 4 bytes per pixel, its fourth byte the alpha.
XEXPORT long XBmpAlphaMerge(const __tag_XBITMAP* base, const __tag_XBITMAP* overlay,
                            __tag_XBITMAP* dst);
XEXPORT long XBmp_Gray(const __tag_XBITMAP* src, __tag_XBITMAP* dst);
XEXPORT long XBmp_MergeWithAlphaBmp(const __tag_XBITMAP* src, const __tag_XBITMAP* alpha,
                                    __tag_XBITMAP* dst);

XEXTERN_C_END
