// Helpers of the PNG tests: test images of every kind and the expected decoder output, computed
// from the samples alone (never through libpng's read side).
#pragma once

#include <stdint.h>
#include <string>
#include <vector>

#include "tools/common/xpngwriter.h"

enum class PngTrns { None, Colour, Palette };

// A deterministic image of the given kind: samples spread over the full range, a palette of
// 2^depth (at most 256) colours, and a tRNS entry that matches some pixels when asked for.
XPngWriteImage MakeTestImage(int colorType, int bitDepth, PngTrns trns, bool interlaced, int width, int height,
                             uint32_t salt = 1);

// What the decoder must give: bytes per pixel (1, 3, 4) and the packed top-down pixel bytes.
struct ExpectedPixels {
    int bytesPerPixel = 0;
    std::vector<uint8_t> pixels;  // width * height * bytesPerPixel, top row first
};
ExpectedPixels ExpectDecoded(const XPngWriteImage& img);

// A writable scratch directory for files of the test.
std::string TestScratchDir();
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
