// Bitmap record operations: allocation, copy and conversion, pixel operations.
#include "platform/xbitmap.h"

#include <math.h>
#include <string.h>

#include "platform/xplatform.h"

namespace {

typedef __tag_XBITMAP XBmp;

// Bytes per pixel of each known format.
struct FormatInfo {
    unsigned long format;
    long bytes;
};
// The table decides which formats are known: a code that is not listed yields 0 bytes, and
// XBmpAlloc refuses it. NV21 and NV12 count as 1 because their first plane holds one luma byte per
// pixel.
const FormatInfo kFormats[] = {
    {XBMP_FMT_GRAY8, 1},  {XBMP_FMT_16BIT, 2},  {XBMP_FMT_16BIT_B, 2}, {XBMP_FMT_RGB24, 3},
    {XBMP_FMT_BGR24, 3},  {XBMP_FMT_RGBA32, 4}, {XBMP_FMT_BGRA32, 4},  {XBMP_FMT_NV21, 1},
    {XBMP_FMT_NV12, 1},
};

bool IsYuv420(unsigned long format) { return format == XBMP_FMT_NV21 || format == XBMP_FMT_NV12; }

// Row length rounded up to 4 bytes, in 64 bits.
long PackedPitch(long width, long bpp) { return ((width * bpp * 8 + 31) >> 5) * 4; }

// Start of row y in the first plane. The pitch is widened before the product, so the offset of a
// late row in a large bitmap does not overflow 32 bits.
inline uint8_t* Row(const XBmp* b, long y) { return b->plane[0] + y * static_cast<long>(b->pitch[0]); }

bool SameSize(const XBmp* a, const XBmp* b) { return a->width == b->width && a->height == b->height; }

inline uint8_t ClampByte(long v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Calls fn(dstPixel, srcPixel) for every pixel, each side stepping by its own bytes per pixel,
// over dst's width and height.
template <typename Fn>
void ForEachPixel2(const XBmp* src, XBmp* dst, long sb, long db, Fn fn) {
    // The loop follows dst's size and never looks at src's, so callers compare the sizes first.
    // Both sides may be the same bitmap, which is how XBmpInverseSelf works in place.
    for (long y = 0; y < dst->height; ++y) {
        const uint8_t* s = Row(src, y);
        uint8_t* d = Row(dst, y);
        for (long x = 0; x < dst->width; ++x, s += sb, d += db) fn(d, s);
    }
}

// Channel order rule of a conversion type: channels written and whether bytes 0 and 2 swap.
void ConvertRule(long type, int* channels, bool* swap) {
    *channels = type == 1 ? 1 : (type == 2 || type == 3) ? 3 : 4;
    *swap = (type == 3 || type == 5);
}

}  // namespace

extern "C" {

long XBmpGetPxlBytes(unsigned long format) {
    for (const FormatInfo& f : kFormats)
        if (f.format == format) return f.bytes;
    return 0;
}

// The result selects the rule that ConvertRule spells out. 0 means no conversion: it covers
// unknown formats, a 1-byte format paired with a 3- or 4-byte one, and any pair with a 16-bit
// format, even two equal ones.
long XBmpGetConvertType(unsigned long srcFormat, unsigned long dstFormat) {
    long s = XBmpGetPxlBytes(srcFormat), d = XBmpGetPxlBytes(dstFormat);
    if (s == 1 && d == 1) return 1;
    if (s == 3 && d == 3) return srcFormat == dstFormat ? 2 : 3;
    if (s == 4 && d == 4) return srcFormat == dstFormat ? 4 : 5;
    if ((s == 3 && d == 4) || (s == 4 && d == 3)) return 2;
    return 0;
}

XBmp* XBmpAlloc(unsigned long format, long width, long height) {
    // The upper limits keep both sizes within the 32-bit fields they are stored in below.
    if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return nullptr;
    long bpp = XBmpGetPxlBytes(format);
    if (bpp == 0) return nullptr;
    long pitch, blockSize;
    if (IsYuv420(format)) {
        pitch = width;
        long area;
        // Two sizes within 31 bits cannot overflow the area, but three times the area can, so the
        // second check matters. The block takes one and a half bytes per pixel: 4 x 2 needs 8 * 3
        // / 2 = 12 bytes, 8 for luma and 4 for chroma.
        if (__builtin_mul_overflow(width, height, &area) || __builtin_mul_overflow(area, 3L, &blockSize))
            return nullptr;
        blockSize /= 2;
    } else {
        // Rows start on 4-byte boundaries: 5 pixels of 3 bytes take 15 bytes, and (120 + 31) >> 5
        // = 4 words make a pitch of 16.
        pitch = PackedPitch(width, bpp);
        // The width alone may fit while the pitch does not: 600000000 pixels of 4 bytes are
        // 2400000000 bytes, too many for the 32-bit pitch field.
        if (pitch > INT32_MAX || __builtin_mul_overflow(pitch, height, &blockSize)) return nullptr;
    }
    XBmp* bmp = static_cast<XBmp*>(XMemAlloc(sizeof(XBmp)));
    if (bmp == nullptr) {
        XOS_ThrowException();
        return nullptr;
    }
    // Clearing the record leaves planes 1 and 2 null for single-plane formats, and XBmpClip relies
    // on this to skip them.
    memset(bmp, 0, sizeof(*bmp));
    uint8_t* block = static_cast<uint8_t*>(XMemAlloc(blockSize));
    if (block == nullptr) {
        XOS_ThrowException();
        // The record already exists here, so it must be released or it would leak.
        XMemFree(bmp);
        return nullptr;
    }
    bmp->format = format;
    bmp->width = static_cast<int32_t>(width);
    bmp->height = static_cast<int32_t>(height);
    bmp->plane[0] = block;
    bmp->pitch[0] = static_cast<int32_t>(pitch);
    if (IsYuv420(format)) {
        bmp->pitch[1] = bmp->pitch[2] = static_cast<int32_t>(pitch);
        // Chroma follows the luma rows in the same block, and the two chroma pointers lie one byte
        // apart because the samples alternate. For a 4 x 2 NV21 bitmap, plane 2 starts at byte 8
        // and plane 1 at byte 9. No plane but the first may be freed.
        uint8_t* chroma = block + pitch * height;
        if (format == XBMP_FMT_NV21) {  // V, U pairs
            bmp->plane[2] = chroma;
            bmp->plane[1] = chroma + 1;
        } else {                        // U, V pairs
            bmp->plane[1] = chroma;
            bmp->plane[2] = chroma + 1;
        }
    }
    return bmp;
}

// Frees the record and the block at plane 0, so that pointer must be the start of an allocation. A
// view made by XBmpClip must not come here: it points into pixels that belong to another bitmap.
void XBmpFree(XBmp* bmp) {
    if (bmp == nullptr) return;
    if (bmp->plane[0] != nullptr) XMemFree(bmp->plane[0]);
    XMemFree(bmp);
}

long XBmpCopy(const XBmp* src, XBmp* dst) {
    if (src == nullptr || dst == nullptr || src->plane[0] == nullptr || dst->plane[0] == nullptr)
        return XERR_INVALID_PARAM;
    if (!SameSize(src, dst)) return XERR_UNSUPPORTED;
    long type = XBmpGetConvertType(src->format, dst->format);
    if (type == 0) return XERR_UNSUPPORTED;
    long sb = XBmpGetPxlBytes(src->format), db = XBmpGetPxlBytes(dst->format);
    if (src->format == dst->format) {
        long packed = PackedPitch(dst->width, db);
        if (src->pitch[0] == packed && dst->pitch[0] == packed) {
            memcpy(dst->plane[0], src->plane[0], static_cast<size_t>(packed) * dst->height);
        } else {
            // With any other pitch the rows are copied one by one, and just their pixel bytes, so
            // what lies between the rows of dst keeps its content.
            size_t rowBytes = static_cast<size_t>(dst->width) * db;
            for (long y = 0; y < dst->height; ++y) memcpy(Row(dst, y), Row(src, y), rowBytes);
        }
        return XERR_NONE;
    }
    if (type == 1) return XERR_UNSUPPORTED;  // two different 1-byte codes
    int channels;
    bool swap;
    ConvertRule(type, &channels, &swap);
    // With a swap, bytes 0 and 2 change places: 10, 20, 30 in RGB24 become 30, 20, 10 in BGR24.
    // The fourth byte is carried over only when both sides have one; otherwise a fourth byte in
    // dst is left as it was.
    ForEachPixel2(src, dst, sb, db, [&](uint8_t* d, const uint8_t* s) {
        d[0] = s[swap ? 2 : 0];
        d[1] = s[1];
        d[2] = s[swap ? 0 : 2];
        if (channels == 4) d[3] = s[3];
    });
    return XERR_NONE;
}

long XBmpFillColor(XBmp* bmp, unsigned long colour) {
    if (bmp == nullptr || bmp->plane[0] == nullptr) return XERR_INVALID_PARAM;
    long bpp = XBmpGetPxlBytes(bmp->format);
    // 16-bit and unknown formats are left unchanged, and the call still reports success.
    if (bpp != 1 && bpp != 3 && bpp != 4) return XERR_NONE;
    // The lowest byte of the colour goes to the first byte of the pixel, whatever the channel
    // order: 0x00112233 writes 0x33, 0x22, 0x11 into a 3-byte pixel. A 1-byte format takes the
    // lowest byte alone.
    uint8_t c[4] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                    static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 24)};
    for (long y = 0; y < bmp->height; ++y) {
        uint8_t* p = Row(bmp, y);
        if (bpp == 1) {
            memset(p, c[0], static_cast<size_t>(bmp->width));
            continue;
        }
        for (long x = 0; x < bmp->width; ++x, p += bpp) memcpy(p, c, static_cast<size_t>(bpp));
    }
    return XERR_NONE;
}

XBmp* XBmpClone(const XBmp* bmp) {
    if (bmp == nullptr) return nullptr;
    XBmp* copy = XBmpAlloc(bmp->format, bmp->width, bmp->height);
    if (copy == nullptr) return nullptr;
    XBmpCopy(bmp, copy);
    return copy;
}

// Makes dst a view, not a copy: the record is overwritten and its planes point into src's pixels.
// Drawing into the view changes src, the view must not outlive src's block, and a block that dst
// owned before would be lost.
long XBmpClip(const XBmp* src, XBmp* dst, const __tag_XRect* rect) {
    if (src == nullptr || dst == nullptr || rect == nullptr) return XERR_INVALID_PARAM;
    const long l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
    // Refuses a rectangle that is empty or lies wholly outside the bitmap; one that is partly
    // outside is trimmed below.
    if (r < 1 || l >= src->width || r <= l || b < 1 || t >= src->height || b <= t)
        return XERR_INVALID_PARAM;
    const long bpp = XBmpGetPxlBytes(src->format);
    *dst = *src;
    for (int i = 0; i < 3; ++i) {
        if (dst->plane[i] == nullptr) continue;
        if (l > 0) dst->plane[i] += l * bpp;
        if (t > 0) dst->plane[i] += t * static_cast<long>(dst->pitch[i]);
    }
    // For a 100 x 50 bitmap, left -10, top 5, right 60, bottom 80 gives a view of 60 - 0 = 60 by
    // 50 - 5 = 45 pixels.
    dst->width = static_cast<int32_t>((r < src->width ? r : src->width) - (l > 0 ? l : 0));
    dst->height = static_cast<int32_t>((b < src->height ? b : src->height) - (t > 0 ? t : 0));
    return XERR_NONE;
}

void XBmpCalcFitinSize(long maxWidth, long maxHeight, long* width, long* height, double* scale) {
    if (width == nullptr || height == nullptr) return;
    long w = *width, h = *height;
    // Sizes are only ever reduced: one that already fits stays as it is, with scale 1.
    if (w <= maxWidth && h <= maxHeight) {
        if (scale != nullptr) *scale = 1.0;
        return;
    }
    double sw = static_cast<double>(maxWidth) / static_cast<double>(w);
    double sh = static_cast<double>(maxHeight) / static_cast<double>(h);
    // The smaller ratio makes both sides fit and keeps the proportions: 4000 x 3000 into 1920 x
    // 1080 has ratios 0.48 and 0.36, so the result is 1440 x 1080.
    double s = sw < sh ? sw : sh;
    *width = static_cast<long>(s * static_cast<double>(w) + 0.5);
    *height = static_cast<long>(s * static_cast<double>(h) + 0.5);
    if (scale != nullptr) *scale = s;
}

__tag_XSize XBmpCalcRotateSize(long width, long height, long angle) {
    __tag_XSize size;
    if (angle == 0 || angle == 180) {
        size.lWidth = width;
        size.lHeight = height;
        return size;
    }
    if (angle == 90) {
        size.lWidth = height;
        size.lHeight = width;
        return size;
    }
    const float a = static_cast<float>(angle) * 3.1415927f / 180.0f;
    const float c = cosf(a), s = sinf(a);
    const float hw = static_cast<float>(width) / 2.0f, hh = static_cast<float>(height) / 2.0f;
    // Corners of the bitmap around its centre, listed in turn round the edge, so 0 and 2 are
    // opposite, as are 1 and 3.
    const float cx[4] = {-hw, hw, hw, -hw}, cy[4] = {hh, hh, -hh, -hh};
    float rx[4], ry[4];
    for (int i = 0; i < 4; ++i) {
        rx[i] = cx[i] * c - cy[i] * s;
        ry[i] = cx[i] * s + cy[i] * c;
    }
    // The box round the turned bitmap is as wide and as high as the larger extent of its two
    // diagonals. 200 x 100 turned by 30 degrees gives 173.2 + 50 = 223.2 by 100 + 86.6 = 186.6,
    // rounded to 223 x 187.
    const float w0 = fabsf(rx[2] - rx[0]), w1 = fabsf(rx[1] - rx[3]);
    const float h0 = fabsf(ry[2] - ry[0]), h1 = fabsf(ry[1] - ry[3]);
    size.lWidth = static_cast<long>((w0 > w1 ? w0 : w1) + 0.5f);
    size.lHeight = static_cast<long>((h0 > h1 ? h0 : h1) + 0.5f);
    return size;
}

long XBmpRotate(const XBmp* src, long angle, XBmp* dst) {
    if (src == nullptr || dst == nullptr || src->plane[0] == nullptr || dst->plane[0] == nullptr)
        return XERR_INVALID_PARAM;
    __tag_XSize size = XBmpCalcRotateSize(src->width, src->height, angle);
    // dst must have exactly the size XBmpCalcRotateSize gives for this angle; XBmpRotate2
    // allocates it that way. It must not share pixels with src, since later reads would meet
    // pixels already overwritten.
    if (dst->width != size.lWidth || dst->height != size.lHeight) return XERR_INVALID_PARAM;
    if (XBmpGetPxlBytes(src->format) != 4 || XBmpGetPxlBytes(dst->format) != 4) return XERR_UNSUPPORTED;
    if (angle == 0) return XBmpCopy(src, dst);
    const long W = src->width, H = src->height;
    auto srcPx = [&](long x, long y) { return Row(src, y) + x * 4; };
    if (angle == 90 || angle == 180 || angle == 270) {
        for (long y = 0; y < dst->height; ++y) {
            uint8_t* d = Row(dst, y);
            for (long x = 0; x < dst->width; ++x, d += 4) {
                // Quarter and half turns move whole pixels without rounding, and the turn is
                // clockwise. With a 3 x 2 source at 90 degrees, the top left pixel of dst comes
                // from column 0, row 1, the bottom left of the source.
                const uint8_t* s = angle == 90    ? srcPx(y, H - 1 - x)
                                   : angle == 180 ? srcPx(W - 1 - x, H - 1 - y)
                                                  : srcPx(W - 1 - y, x);
                memcpy(d, s, 4);
            }
        }
        return XERR_NONE;
    }
    const float a = static_cast<float>(angle) * 3.1415927f / 180.0f;
    const float c = cosf(a), s = sinf(a);
    const float hw = static_cast<float>(W) / 2.0f, hh = static_cast<float>(H) / 2.0f;
    const float dhw = static_cast<float>(dst->width) / 2.0f, dhh = static_cast<float>(dst->height) / 2.0f;
    for (long y = 0; y < dst->height; ++y) {
        uint8_t* d = Row(dst, y);
        // Pixels that no source pixel reaches, such as the corners round a slanted picture, stay 0
        // in all four bytes.
        memset(d, 0, static_cast<size_t>(dst->width) * 4);
        const float dy = static_cast<float>(y) - dhh;
        for (long x = 0; x < dst->width; ++x, d += 4) {
            const float dx = static_cast<float>(x) - dhw;
            // The offset from dst's centre is turned back by the angle to find the source pixel.
            // Going from dst to src gives each dst pixel at most one source and leaves no holes,
            // which turning the source pixels forward could do.
            const long sx = static_cast<long>(hw + c * dx + s * dy);
            const long sy = static_cast<long>(hh - s * dx + c * dy);
            if (sx >= 0 && sx < W && sy >= 0 && sy < H) memcpy(d, srcPx(sx, sy), 4);
        }
    }
    return XERR_NONE;
}

XBmp* XBmpRotate2(const XBmp* src, long angle) {
    if (src == nullptr) return nullptr;
    __tag_XSize size = XBmpCalcRotateSize(src->width, src->height, angle);
    XBmp* dst = XBmpAlloc(src->format, size.lWidth, size.lHeight);
    if (dst == nullptr) return nullptr;
    // Formats without 4 bytes per pixel are refused only inside XBmpRotate, after dst was
    // allocated, so dst has to be freed here.
    if (XBmpRotate(src, angle, dst) != XERR_NONE) {
        XBmpFree(dst);
        return nullptr;
    }
    return dst;
}

long XBmpResample(const XBmp* src, XBmp* dst, long mode) {
    if (src == nullptr || dst == nullptr || src->plane[0] == nullptr || dst->plane[0] == nullptr ||
        src->width < 1 || src->height < 1 || dst->width < 1 || dst->height < 1)
        return XERR_INVALID_PARAM;
    long type = XBmpGetConvertType(src->format, dst->format);
    if (type == 0) return XERR_UNSUPPORTED;
    int channels;
    bool swap;
    ConvertRule(type, &channels, &swap);
    const long sb = XBmpGetPxlBytes(src->format), db = XBmpGetPxlBytes(dst->format);
    const long W = src->width, H = src->height;
    // Source pixels per destination pixel: 0.5 when the width doubles, 2 when it halves.
    const float sx = static_cast<float>(W) / static_cast<float>(dst->width);
    const float sy = static_cast<float>(H) / static_cast<float>(dst->height);
    auto clampIdx = [](long v, long n) { return v < 0 ? 0 : v > n - 1 ? n - 1 : v; };
    // Source channel feeding destination channel k.
    auto srcChannel = [&](int k) { return swap && (k == 0 || k == 2) ? 2 - k : k; };
    for (long y = 0; y < dst->height; ++y) {
        uint8_t* d = Row(dst, y);
        for (long x = 0; x < dst->width; ++x, d += db) {
            if (mode == 0) {
                // Mode 0 mixes the four source pixels around the mapped point, weighted by its
                // fractions. From 4 to 8 columns, x = 3 maps to 1.5 and takes half of column 1 and
                // half of column 2.
                const float fx = static_cast<float>(x) * sx, fy = static_cast<float>(y) * sy;
                const long x0 = clampIdx(static_cast<long>(fx), W), y0 = clampIdx(static_cast<long>(fy), H);
                // At the right and bottom edges the neighbour is the edge pixel itself, so nothing
                // is read beyond the source: in the same example x = 7 maps to 3.5 and uses column
                // 3 twice.
                const long x1 = x0 + 1 < W ? x0 + 1 : W - 1, y1 = y0 + 1 < H ? y0 + 1 : H - 1;
                const float wx = fx - truncf(fx), wy = fy - truncf(fy);
                const uint8_t* p00 = Row(src, y0) + x0 * sb;
                const uint8_t* p10 = Row(src, y0) + x1 * sb;
                const uint8_t* p01 = Row(src, y1) + x0 * sb;
                const uint8_t* p11 = Row(src, y1) + x1 * sb;
                for (int k = 0; k < channels; ++k) {
                    const int c = srcChannel(k);
                    const float v = (1.0f - wx) * (1.0f - wy) * p00[c] + wx * (1.0f - wy) * p10[c] +
                                    (1.0f - wx) * wy * p01[c] + wx * wy * p11[c];
                    d[k] = ClampByte(static_cast<long>(v + 0.5f));
                }
            } else {
                // Any other mode copies a single source pixel, mapped through pixel centres and
                // cut to a whole number. From 8 to 4 columns this picks columns 0, 2, 4 and 6. The
                // clamp catches negative results at the start of an enlarged row.
                const long cx = clampIdx(static_cast<long>((static_cast<float>(x) + 0.5f) * sx - 0.5f), W);
                const long cy = clampIdx(static_cast<long>((static_cast<float>(y) + 0.5f) * sy - 0.5f), H);
                const uint8_t* s = Row(src, cy) + cx * sb;
                for (int k = 0; k < channels; ++k) d[k] = s[srcChannel(k)];
            }
        }
    }
    return XERR_NONE;
}

long XBmpBlend(long mode, const XBmp* base, const XBmp* layer, XBmp* dst) {
    if (base == nullptr || layer == nullptr || dst == nullptr || base->plane[0] == nullptr ||
        layer->plane[0] == nullptr || dst->plane[0] == nullptr)
        return XERR_INVALID_PARAM;
    // One pixel step serves all three bitmaps below, so their formats must be equal, not merely
    // their sizes.
    if (!SameSize(base, layer) || !SameSize(base, dst) || base->format != layer->format ||
        base->format != dst->format)
        return XERR_INVALID_PARAM;
    const long bpp = XBmpGetPxlBytes(base->format);
    if (bpp < 3) return XERR_UNSUPPORTED;
    for (long y = 0; y < dst->height; ++y) {
        const uint8_t* pa = Row(base, y);
        const uint8_t* pb = Row(layer, y);
        uint8_t* pd = Row(dst, y);
        for (long x = 0; x < dst->width; ++x, pa += bpp, pb += bpp, pd += bpp) {
            // Only the three colour bytes are blended; a fourth byte in dst keeps its value. Each
            // byte is read before it is written, so dst may be base or layer itself.
            for (int k = 0; k < 3; ++k) {
                const long a = pa[k], b = pb[k];
                long v;
                switch (mode) {
                    // Brightens base by dividing it by the inverse of layer. The test for 255
                    // avoids a division by zero, and the cap is needed because the quotient can
                    // pass 255: a = 50, b = 155 gives 128, while a = 100 gives 256, cut to 255.
                    case 10: v = b == 255 ? 255 : (a * 256) / (255 - b); if (v > 255) v = 255; break;
                    // Multiplies the inverted values and inverts the result: a = 100, b = 200
                    // gives 155 * 55 = 8525, shifted to 33, so 222.
                    case 9: v = 255 - (((255 - a) * (255 - b)) >> 8); break;
                    // Adds and takes off 255, with 0 as the floor: 200 and 100 give 45, while 100
                    // and 100 give 0.
                    case 24: v = a + b >= 255 ? a + b - 255 : 0; break;
                    default: v = (a + b) >> 1; break;
                }
                pd[k] = static_cast<uint8_t>(v);
            }
        }
    }
    return XERR_NONE;
}

long XBmpOpacity(const XBmp* src, long percent, XBmp* dst) {
    if (src == nullptr || dst == nullptr || src->plane[0] == nullptr || dst->plane[0] == nullptr)
        return XERR_INVALID_PARAM;
    const long sb = XBmpGetPxlBytes(src->format), db = XBmpGetPxlBytes(dst->format);
    if (!SameSize(src, dst) || sb < 3 || db < 3) return XERR_UNSUPPORTED;
    ForEachPixel2(src, dst, sb, db, [&](uint8_t* d, const uint8_t* s) {
        // Darkens the colours towards black and leaves dst's fourth byte alone. percent must lie
        // within 0 to 100, since the cast does not clamp: 200 at 50 gives 100, but at 150 the 300
        // would wrap to 44.
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(s[k] * percent / 100);
    });
    return XERR_NONE;
}

long XBmpInverse(const XBmp* src, XBmp* dst) {
    if (src == nullptr || dst == nullptr || src->plane[0] == nullptr || dst->plane[0] == nullptr)
        return XERR_INVALID_PARAM;
    if (!SameSize(src, dst) || src->format != dst->format) return XERR_INVALID_PARAM;
    const long bpp = XBmpGetPxlBytes(src->format);
    if (bpp < 3) return XERR_UNSUPPORTED;
    ForEachPixel2(src, dst, bpp, bpp, [](uint8_t* d, const uint8_t* s) {
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(255 - s[k]);
    });
    return XERR_NONE;
}

long XBmpInverseSelf(XBmp* bmp) {
    if (bmp == nullptr || bmp->plane[0] == nullptr) return XERR_INVALID_PARAM;
    const long bpp = XBmpGetPxlBytes(bmp->format);
    if (bpp < 3) return XERR_UNSUPPORTED;
    // Source and destination are the same pixel here, so the second argument is not needed. A
    // second call restores the picture.
    ForEachPixel2(bmp, bmp, bpp, bpp, [](uint8_t* d, const uint8_t*) {
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(255 - d[k]);
    });
    return XERR_NONE;
}

// Swaps the pixel bytes of each row (width x bytes per pixel): a row of the packed length would
// run past the end of the block for NV21 rows and for clipped views.
long XBmpVerteicalFlipSelf(XBmp* bmp) {
    if (bmp == nullptr || bmp->plane[0] == nullptr) return XERR_INVALID_PARAM;
    const long rowBytes = static_cast<long>(bmp->width) * XBmpGetPxlBytes(bmp->format);
    if (rowBytes < 1) return XERR_NONE;
    uint8_t* tmp = static_cast<uint8_t*>(XMemAlloc(rowBytes));
    if (tmp == nullptr) {
        XOS_ThrowException();
        return XERR_NO_MEMORY;
    }
    // Rows are exchanged in pairs from the outside in, through one spare row. With a height of 5
    // that is 0 with 4 and 1 with 3; the middle row stays.
    for (long y = 0; y < bmp->height / 2; ++y) {
        uint8_t* a = Row(bmp, y);
        uint8_t* b = Row(bmp, bmp->height - 1 - y);
        memcpy(tmp, a, static_cast<size_t>(rowBytes));
        memcpy(a, b, static_cast<size_t>(rowBytes));
        memcpy(b, tmp, static_cast<size_t>(rowBytes));
    }
    XMemFree(tmp);
    return XERR_NONE;
}

long XBmpAlphaMerge(const XBmp* base, const XBmp* overlay, XBmp* dst) {
    if (base == nullptr || overlay == nullptr || dst == nullptr || base->plane[0] == nullptr ||
        overlay->plane[0] == nullptr || dst->plane[0] == nullptr)
        return XERR_INVALID_PARAM;
    if (base->format != dst->format || !SameSize(base, overlay) || !SameSize(base, dst))
        return XERR_INVALID_PARAM;
    const long bb = XBmpGetPxlBytes(base->format), ob = XBmpGetPxlBytes(overlay->format);
    if (bb < 3 || ob != 4) return XERR_UNSUPPORTED;
    for (long y = 0; y < dst->height; ++y) {
        const uint8_t* pb = Row(base, y);
        const uint8_t* po = Row(overlay, y);
        uint8_t* pd = Row(dst, y);
        for (long x = 0; x < dst->width; ++x, pb += bb, po += ob, pd += bb) {
            const long a = po[3];
            // The overlay's own fourth byte weighs it against base: 200 over 100 at 128 gives
            // (25600 + 12700) >> 8 = 149. The weights add up to 255, so the result cannot exceed
            // 254 and needs no clamp. Bytes are paired by position, so both bitmaps need the same
            // channel order.
            for (int k = 0; k < 3; ++k) pd[k] = static_cast<uint8_t>((po[k] * a + (255 - a) * pb[k]) >> 8);
        }
    }
    return XERR_NONE;
}

long XBmp_Gray(const XBmp* src, XBmp* dst) {
    if (src == nullptr || dst == nullptr || src->plane[0] == nullptr || dst->plane[0] == nullptr)
        return XERR_INVALID_PARAM;
    if (!SameSize(src, dst)) return XERR_INVALID_PARAM;
    const long sb = XBmpGetPxlBytes(src->format), db = XBmpGetPxlBytes(dst->format);
    if (sb < 3 || db < 3) return XERR_UNSUPPORTED;
    ForEachPixel2(src, dst, sb, db, [](uint8_t* d, const uint8_t* s) {
        // The weights add up to 256, so the shift brings the sum back to the byte range: 100, 200,
        // 50 gives 39300 >> 8 = 153, and three times 255 gives 255.
        long g = (77 * s[0] + 151 * s[1] + 28 * s[2]) >> 8;
        if (g > 255) g = 255;
        d[0] = d[1] = d[2] = static_cast<uint8_t>(g);
    });
    return XERR_NONE;
}

long XBmp_MergeWithAlphaBmp(const XBmp* src, const XBmp* alpha, XBmp* dst) {
    if (src == nullptr || alpha == nullptr || dst == nullptr || src->plane[0] == nullptr ||
        alpha->plane[0] == nullptr || dst->plane[0] == nullptr)
        return XERR_INVALID_PARAM;
    if (!SameSize(src, alpha) || !SameSize(src, dst) || src->format != dst->format)
        return XERR_INVALID_PARAM;
    const long bpp = XBmpGetPxlBytes(src->format), ab = XBmpGetPxlBytes(alpha->format);
    if (bpp < 3 || ab < 1) return XERR_UNSUPPORTED;
    for (long y = 0; y < dst->height; ++y) {
        const uint8_t* ps = Row(src, y);
        const uint8_t* pa = Row(alpha, y);
        uint8_t* pd = Row(dst, y);
        for (long x = 0; x < dst->width; ++x, ps += bpp, pa += ab, pd += bpp) {
            const long a = pa[0];
            // Unlike XBmpAlphaMerge, the background is what dst already holds, so dst must be
            // filled before the call. The weight is the first byte of the alpha bitmap's pixel,
            // whatever its format, and a fourth byte in dst is not changed.
            for (int k = 0; k < 3; ++k) pd[k] = static_cast<uint8_t>((ps[k] * a + (255 - a) * pd[k]) >> 8);
        }
    }
    return XERR_NONE;
}

}  // extern "C"
