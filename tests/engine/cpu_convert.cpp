/*
 * Computes expected pictures on the CPU in two independent halves. The colour half walks a
 * two-plane frame in one shared loop and leaves the formula to a per-pixel function passed in, so
 * both chroma orders use the same indexing. The geometry half works backwards: each output pixel's
 * centre is mapped to a source position and that texel is copied unblended. Pointers and sizes are
 * not checked, so callers must supply buffers that are large enough.
 */
#include "engine/cpu_convert.h"

#include <algorithm>
#include <cmath>

namespace vyrref {
namespace {

// Clamping must precede the cast, or a value outside 0..1 would wrap in the byte. Halves round up:
// 0.5 gives 127.5, stored as 128.
uint8_t ToByte(double c) {
    c = std::min(1.0, std::max(0.0, c));
    return static_cast<uint8_t>(std::lround(c * 255.0));
}

// first and second are the chroma bytes in memory order; the function passed in decides which is U
// and which is V.
typedef void (*ChromaPixelFn)(uint8_t Y, uint8_t first, uint8_t second, uint8_t out[3]);

void ConvertSemiPlanar(const uint8_t* frame, int w, int h, uint8_t* rgba, ChromaPixelFn pixel) {
    const int cw = w / 2, ch = h / 2;
    const uint8_t* chroma = frame + static_cast<size_t>(w) * h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // With an odd width the last column reuses the pair before it: for w = 5, cw is 2, and
            // x = 4 gives 2, clamped to 1.
            const int cx = std::min(x / 2, std::max(cw - 1, 0));
            const int cy = std::min(y / 2, std::max(ch - 1, 0));
            // A frame of one row or one column has no chroma pair: neutral chroma.
            static const uint8_t kNeutral[2] = {128, 128};
            const uint8_t* pair = cw > 0 && ch > 0 ? chroma + 2 * (static_cast<size_t>(cy) * cw + cx) : kNeutral;
            uint8_t* o = rgba + 4 * (static_cast<size_t>(y) * w + x);
            pixel(frame[static_cast<size_t>(y) * w + x], pair[0], pair[1], o);
            o[3] = 255;
        }
    }
}

// Unit-square maps, x to the right and y upwards.
void Rotate(long angle, double& x, double& y) {
    const double px = x, py = y;
    switch (angle) {
        case 90: x = py; y = 1.0 - px; break;          // top-left shows what was top-right
        case 180: x = 1.0 - px; y = 1.0 - py; break;
        case 270: x = 1.0 - py; y = px; break;         // top-left shows what was bottom-left
        default: break;                                 // 0, 360 and anything else
    }
}

}  // namespace

// Byte 128 lies half a step above the 0.5 centre, so neutral chroma is not exactly grey: Y = 100
// gives 101, 99, 101.
void NV21Pixel(uint8_t Y, uint8_t V, uint8_t U, uint8_t out[3]) {
    const double y = Y / 255.0, u = U / 255.0 - 0.5, v = V / 255.0 - 0.5;
    out[0] = ToByte(y + 1.370705 * v);
    out[1] = ToByte(y - 0.337633 * u - 0.698001 * v);
    out[2] = ToByte(y + 1.732446 * u);
}

void NV12Pixel(uint8_t Y, uint8_t U, uint8_t V, uint8_t out[3]) {
    const double y = (Y / 255.0 - 0.0627) * 1.164, u = U / 255.0 - 0.5017, v = V / 255.0 - 0.5017;
    out[0] = ToByte(y + 1.596 * v);
    out[1] = ToByte(y - 0.392 * u - 0.813 * v);
    out[2] = ToByte(y + 2.017 * u);
}

void ConvertNV21(const uint8_t* frame, int w, int h, uint8_t* rgba) {
    ConvertSemiPlanar(frame, w, h, rgba, NV21Pixel);
}

void ConvertNV12(const uint8_t* frame, int w, int h, uint8_t* rgba) {
    ConvertSemiPlanar(frame, w, h, rgba, NV12Pixel);
}

// The buffers must not overlap: converting in place would overwrite B before it is read.
void ConvertBGRA(const uint8_t* bgra, int w, int h, uint8_t* rgba) {
    const size_t n = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < n; ++i) {
        rgba[4 * i + 0] = bgra[4 * i + 2];
        rgba[4 * i + 1] = bgra[4 * i + 1];
        rgba[4 * i + 2] = bgra[4 * i + 0];
        rgba[4 * i + 3] = bgra[4 * i + 3];
    }
}

// For example, code 1 with angle 90 takes (0.25, 0.1) to (0.1, 0.75), mirrors it to (0.9, 0.75)
// and ends at (0.25, 0.9).
void TurnedCoord(long turnCode, long angle, double x, double y, double* u, double* v) {
    // The device angle acts on the already turned picture, so it is applied to the output
    // position first; the turn code then says where that position reads the source.
    Rotate(angle, x, y);
    switch (turnCode) {
        case 1: x = 1.0 - x; Rotate(270, x, y); break;  // mirrored, turned by 270
        case 2: Rotate(90, x, y); break;
        case 3: Rotate(270, x, y); break;
        case 4: x = 1.0 - x; Rotate(90, x, y); break;   // mirrored, turned by 90
        default: break;
    }
    *u = x;
    *v = y;
}

std::vector<uint8_t> TurnPicture(const uint8_t* rgba, int w, int h, long turnCode, long angle,
                                 int outW, int outH) {
    std::vector<uint8_t> out(static_cast<size_t>(outW) * outH * 4);
    for (int j = 0; j < outH; ++j) {
        for (int i = 0; i < outW; ++i) {
            double u, v;
            TurnedCoord(turnCode, angle, (i + 0.5) / outW, (j + 0.5) / outH, &u, &v);
            // The clamp keeps the index inside the picture, provided w and h are at least 1.
            // Unturned, w = 4 shown at outW = 2 samples columns 1 and 3.
            const int sx = std::min(w - 1, std::max(0, static_cast<int>(std::floor(u * w))));
            const int sy = std::min(h - 1, std::max(0, static_cast<int>(std::floor(v * h))));
            const uint8_t* s = rgba + 4 * (static_cast<size_t>(sy) * w + sx);
            std::copy(s, s + 4, out.begin() + 4 * (static_cast<size_t>(j) * outW + i));
        }
    }
    return out;
}

}  // namespace vyrref
