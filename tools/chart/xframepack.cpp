/*
 * Converts RGBA pictures to NV21, NV12 or BGRA frames and back on the CPU. PackFrame and
 * UnpackFrame check their arguments, handle BGRA themselves by swapping red and blue, and pass the
 * two YUV formats on with a Conversion that carries all their differences. Packing inverts that
 * Conversion's matrix and unpacking applies it directly, so one set of constants serves both
 * directions. Rounding, clamping and shared chroma still make a YUV round trip lossy.
 */
#include "tools/chart/xframepack.h"

#include <math.h>

namespace vyrchart {

namespace {

// One conversion: rgb = M * (y', u, v) with y' = (Y/255 - yOffset) * yScale and
// u = U/255 - cOffset, v = V/255 - cOffset.
struct Conversion {
    double m[3][3];
    double yOffset, yScale, cOffset;
    bool vFirst;  // chroma pairs V,U (NV21) or U,V (NV12)
};

const Conversion kNV21 = {{{1.0, 0.0, 1.370705}, {1.0, -0.337633, -0.698001}, {1.0, 1.732446, 0.0}},
                          0.0, 1.0, 0.5, true};
// White (y' = 1) packs to 1 / 1.164 + 0.0627 = 0.9218, byte 235; black packs to 0.0627, byte 16.
const Conversion kNV12 = {{{1.0, 0.0, 1.596}, {1.0, -0.392, -0.813}, {1.0, 2.017, 0.0}},
                          0.0627, 1.164, 0.5017, false};

// Cofactors over the determinant, which must not be zero; it is about 4.05 for kNV21 and 5.48 for
// kNV12.
void Invert3(const double a[3][3], double out[3][3]) {
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    out[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
    out[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
    out[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
    out[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
    out[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
    out[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
    out[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
    out[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
    out[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
}

// Clamping comes before the cast, which would otherwise wrap. Pure red in NV21 needs it: v is
// about 0.512, and 0.512 + 0.5 exceeds 1, so the byte becomes 255.
uint8_t ToByte(double v) {
    const double s = v * 255.0;
    if (s <= 0.0) return 0;
    if (s >= 255.0) return 255;
    return (uint8_t)lround(s);
}

// (y', u, v) of one RGBA pixel.
void ToYuv(const double inv[3][3], const uint8_t* p, double yuv[3]) {
    const double rgb[3] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    for (int i = 0; i < 3; ++i) yuv[i] = inv[i][0] * rgb[0] + inv[i][1] * rgb[1] + inv[i][2] * rgb[2];
}

bool PackYuv(const Conversion& c, const uint8_t* rgba, int w, int h, std::vector<uint8_t>* out) {
    double inv[3][3];
    Invert3(c.m, inv);
    // NV21 stands for both YUV formats here, as their sizes are equal.
    out->assign(PackedFrameSize(FrameFormat::NV21, w, h), 0);
    uint8_t* luma = out->data();
    uint8_t* chroma = luma + (size_t)w * h;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            double uSum = 0.0, vSum = 0.0;
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the column and bit 1 the row, so x + 1 and y + 1 stay inside
                // the picture only because the caller has refused odd sides.
                const int px = x + (k & 1), py = y + (k >> 1);
                double yuv[3];
                ToYuv(inv, rgba + ((size_t)py * w + px) * 4, yuv);
                luma[(size_t)py * w + px] = ToByte(yuv[0] / c.yScale + c.yOffset);
                uSum += yuv[1];
                vSum += yuv[2];
            }
            // A chroma row is w bytes long (w / 2 pairs), and the even x is already the pair's
            // byte offset.
            uint8_t* pair = chroma + (size_t)(y / 2) * w + x;
            const uint8_t u = ToByte(uSum / 4.0 + c.cOffset), v = ToByte(vSum / 4.0 + c.cOffset);
            pair[0] = c.vFirst ? v : u;
            pair[1] = c.vFirst ? u : v;
        }
    return true;
}

bool UnpackYuv(const Conversion& c, const uint8_t* frame, int w, int h, std::vector<uint8_t>* rgba) {
    // The fill sets alpha to 255; the loop below writes only the three colour bytes.
    rgba->assign((size_t)w * h * 4, 255);
    const uint8_t* chroma = frame + (size_t)w * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Halving then doubling x drops its low bit: with w = 8, pixel (5, 3) reads offset 8 +
            // 4 = 12, the pair packed from block (4, 2).
            const uint8_t* pair = chroma + (size_t)(y / 2) * w + (x / 2) * 2;
            const double U = c.vFirst ? pair[1] : pair[0], V = c.vFirst ? pair[0] : pair[1];
            const double yuv[3] = {(frame[(size_t)y * w + x] / 255.0 - c.yOffset) * c.yScale,
                                   U / 255.0 - c.cOffset, V / 255.0 - c.cOffset};
            uint8_t* p = &(*rgba)[((size_t)y * w + x) * 4];
            for (int i = 0; i < 3; ++i)
                p[i] = ToByte(c.m[i][0] * yuv[0] + c.m[i][1] * yuv[1] + c.m[i][2] * yuv[2]);
        }
    return true;
}

}  // namespace

size_t PackedFrameSize(FrameFormat f, int width, int height) {
    if (width < 1 || height < 1) return 0;
    const size_t n = (size_t)width * height;
    return f == FrameFormat::BGRA ? n * 4 : n + n / 2;
}

// The input must hold width * height * 4 bytes and must not lie inside *out, which is resized
// before it is read. A false return leaves *out untouched.
bool PackFrame(FrameFormat f, const uint8_t* rgba, int width, int height, std::vector<uint8_t>* out) {
    if (!rgba || !out || width < 2 || height < 2) return false;
    if (f == FrameFormat::BGRA) {
        out->resize((size_t)width * height * 4);
        for (size_t i = 0; i < out->size(); i += 4) {
            (*out)[i] = rgba[i + 2];
            (*out)[i + 1] = rgba[i + 1];
            (*out)[i + 2] = rgba[i];
            (*out)[i + 3] = rgba[i + 3];
        }
        return true;
    }
    // The OR has its low bit set if either side is odd; BGRA has returned by now, so it accepts
    // odd sides.
    if ((width | height) & 1) return false;
    return PackYuv(f == FrameFormat::NV21 ? kNV21 : kNV12, rgba, width, height, out);
}

// The frame's length can't be checked here: it must hold at least PackedFrameSize bytes, with no
// padding between rows.
bool UnpackFrame(FrameFormat f, const uint8_t* frame, int width, int height, std::vector<uint8_t>* rgba) {
    if (!frame || !rgba || width < 2 || height < 2) return false;
    if (f == FrameFormat::BGRA) {
        rgba->resize((size_t)width * height * 4);
        for (size_t i = 0; i < rgba->size(); i += 4) {
            (*rgba)[i] = frame[i + 2];
            (*rgba)[i + 1] = frame[i + 1];
            (*rgba)[i + 2] = frame[i];
            (*rgba)[i + 3] = frame[i + 3];
        }
        return true;
    }
    if ((width | height) & 1) return false;
    return UnpackYuv(f == FrameFormat::NV21 ? kNV21 : kNV12, frame, width, height, rgba);
}

}  // namespace vyrchart
