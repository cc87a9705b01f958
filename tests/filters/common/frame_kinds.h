// The memory frame kinds a filter suite runs through, with the CPU conversion of their bytes,
// the block picture that chroma subsampling leaves intact inside each block, and small picture
// measures shared by the filter pixel suites.
#pragma once

#include <stdint.h>

#include <vector>

#include "engine/cpu_convert.h"
#include "platform/xbitmap.h"
#include "support/glrig.h"
#include "tools/chart/xframepack.h"

namespace vyrtest {

struct MemoryKind {
    const char* name;
    vyrchart::FrameFormat format;
    unsigned long bmpFormat;
};

inline const MemoryKind kMemoryKinds[] = {{"NV21", vyrchart::FrameFormat::NV21, XBMP_FMT_NV21},
                                          {"NV12", vyrchart::FrameFormat::NV12, XBMP_FMT_NV12},
                                          {"BGRA", vyrchart::FrameFormat::BGRA, XBMP_FMT_BGRA32}};

// The picture the CPU conversion makes of a packed frame of the given format.
inline glrig::Image CpuConverted(vyrchart::FrameFormat format, const std::vector<uint8_t>& packed, int w, int h) {
    glrig::Image shown(w, h);
    switch (format) {
        case vyrchart::FrameFormat::NV21: vyrref::ConvertNV21(packed.data(), w, h, shown.rgba.data()); break;
        case vyrchart::FrameFormat::NV12: vyrref::ConvertNV12(packed.data(), w, h, shown.rgba.data()); break;
        case vyrchart::FrameFormat::BGRA: vyrref::ConvertBGRA(packed.data(), w, h, shown.rgba.data()); break;
    }
    return shown;
}

// 16 x 16 blocks of constant colour, so that chroma subsampling loses nothing inside a block;
// compared away from block edges, where the GPU filters chroma linearly.
inline glrig::Image Blocks(int w, int hgt) {
    glrig::Image img(w, hgt);
    for (int y = 0; y < hgt; y++)
        for (int x = 0; x < w; x++) {
            int bx = x / 16, by = y / 16;
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(40 + 50 * ((bx + by) % 4));
            p[1] = (uint8_t)(30 + 45 * ((bx * 3 + by) % 5));
            p[2] = (uint8_t)(20 + 70 * ((bx + 2 * by) % 3));
            p[3] = 255;
        }
    return img;
}

// The pixels within 3 of a block edge are taken from ref: only block insides are compared.
inline void KeepBlockInsides(glrig::Image& img, const glrig::Image& ref) {
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            int ix = x % 16, iy = y % 16;
            if (ix < 3 || ix > 12 || iy < 3 || iy > 12)
                for (int c = 0; c < 4; c++) img.at(x, y)[c] = ref.at(x, y)[c];
        }
}

// The highest red, green or blue level anywhere in the picture.
inline int TopColourLevel(const glrig::Image& img) {
    int top = 0;
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++)
            for (int k = 0; k < 3; k++) top = img.at(x, y)[k] > top ? img.at(x, y)[k] : top;
    return top;
}

}  // namespace vyrtest
