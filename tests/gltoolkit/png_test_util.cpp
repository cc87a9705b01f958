/*
 * Makes synthetic images for the PNG tests and works out the bytes that decoding them must give.
 * MakeTestImage fills an XPngWriteImage with repeatable samples; a test can pass that image to the
 * writer and also to ExpectDecoded, which turns the same samples into packed 8-bit pixels. The
 * expectation therefore rests on the samples, palette and transparency fields, not on any encoded
 * file. The last two functions give a per-process directory and write raw bytes into files.
 */
#include "gltoolkit/png_test_util.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

XPngWriteImage MakeTestImage(int colorType, int bitDepth, PngTrns trns, bool interlaced, int width, int height,
                             uint32_t salt) {
    XPngWriteImage img;
    img.width = width;
    img.height = height;
    img.bitDepth = bitDepth;
    img.colorType = colorType;
    img.interlaced = interlaced;
    const int ch = XPngWriter_Channels(colorType);
    // Largest sample of the depth: 1 for one bit, 15 for four, 65535 for sixteen.
    const uint32_t maxv = (1u << bitDepth) - 1;
    uint32_t paletteSize = 0;
    if (colorType == XPNGW_PALETTE) {
        paletteSize = bitDepth >= 8 ? 256 : (1u << bitDepth);
        for (uint32_t i = 0; i < paletteSize; ++i) {
            img.palette.push_back(uint8_t(i * 37 + salt));
            img.palette.push_back(uint8_t(255 - i * 11));
            img.palette.push_back(uint8_t(i * 101 + 7 * salt));
        }
        if (trns == PngTrns::Palette) {
            // Fewer alpha entries than colours: the rest are opaque.
            const uint32_t n = paletteSize > 2 ? paletteSize - 1 : 1;
            // Four colours get alphas 3, 56 and 109, and index 3 has no entry; two colours get one
            // alpha.
            for (uint32_t i = 0; i < n; ++i) img.paletteAlpha.push_back(uint8_t(i * 53 + 3));
        }
    }
    img.samples.resize(size_t(width) * height * ch);
    uint32_t state = 0x9E3779B9u * salt + 12345u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < ch; ++c) {
                // Unsigned wraparound is intended. The high half of the state is used below
                // because the low bits of such a generator repeat after short periods.
                state = state * 1664525u + 1013904223u;
                uint32_t v = ((uint32_t(x) * 7 + uint32_t(y) * 13 + uint32_t(c) * 29) ^ (state >> 16));
                // Palette samples are indices, so the remainder keeps each one inside the palette.
                v = colorType == XPNGW_PALETTE ? v % paletteSize : (v & maxv);
                img.samples[(size_t(y) * width + x) * ch + c] = uint16_t(v);
            }
    if (trns == PngTrns::Colour) {
        // The colour of pixel (1, 0); every third pixel of row 1 is made to match it too.
        img.hasTrnsColor = true;
        // This is pixel (1, 0) only if width is at least 2. The pointer stays valid because
        // samples is not resized afterwards.
        const uint16_t* key = &img.samples[size_t(1) * ch];
        if (colorType == XPNGW_GREY) {
            img.trnsGrey = key[0];
        } else {
            img.trnsRed = key[0];
            img.trnsGreen = key[1];
            img.trnsBlue = key[2];
        }
        if (height > 1)
            for (int x = 0; x < width; x += 3)
                for (int c = 0; c < ch; ++c) img.samples[(size_t(width) + x) * ch + c] = key[c];
    }
    return img;
}

// Sixteen bits keep the high byte, so 0xABCD gives 0xAB; small depths stretch to 0..255, so 2 at
// depth 2 gives 2 * 255 / 3 = 170.
static uint8_t To8(uint32_t s, int depth) {
    if (depth == 16) return uint8_t(s >> 8);
    if (depth == 8) return uint8_t(s);
    return uint8_t(s * 255u / ((1u << depth) - 1));
}

ExpectedPixels ExpectDecoded(const XPngWriteImage& img) {
    ExpectedPixels e;
    const int ch = XPngWriter_Channels(img.colorType);
    const bool trns = img.hasTrnsColor || !img.paletteAlpha.empty();
    switch (img.colorType) {
    // Without transparency, grey below 8 bits is expected as three equal bytes, while 8 and 16
    // bits give one.
    case XPNGW_GREY: e.bytesPerPixel = trns ? 4 : (img.bitDepth < 8 ? 3 : 1); break;
    case XPNGW_RGB: e.bytesPerPixel = trns ? 4 : 3; break;
    case XPNGW_PALETTE: e.bytesPerPixel = trns ? 4 : 3; break;
    default: e.bytesPerPixel = 4; break;
    }
    e.pixels.reserve(size_t(img.width) * img.height * e.bytesPerPixel);
    for (size_t p = 0; p < size_t(img.width) * img.height; ++p) {
        const uint16_t* s = &img.samples[p * ch];
        uint8_t rgba[4];
        switch (img.colorType) {
        case XPNGW_GREY: {
            const uint8_t g = To8(s[0], img.bitDepth);
            rgba[0] = rgba[1] = rgba[2] = g;
            // The key is compared at full depth: 0x1234 and 0x1235 both reduce to 0x12, yet only
            // the exact match is transparent.
            rgba[3] = img.hasTrnsColor && s[0] == img.trnsGrey ? 0 : 255;
            break;
        }
        case XPNGW_GREY_ALPHA: {
            const uint8_t g = To8(s[0], img.bitDepth);
            rgba[0] = rgba[1] = rgba[2] = g;
            rgba[3] = To8(s[1], img.bitDepth);
            break;
        }
        case XPNGW_RGB:
            for (int c = 0; c < 3; ++c) rgba[c] = To8(s[c], img.bitDepth);
            rgba[3] = img.hasTrnsColor && s[0] == img.trnsRed && s[1] == img.trnsGreen && s[2] == img.trnsBlue ? 0 : 255;
            break;
        case XPNGW_RGBA:
            for (int c = 0; c < 4; ++c) rgba[c] = To8(s[c], img.bitDepth);
            break;
        case XPNGW_PALETTE:
            for (int c = 0; c < 3; ++c) rgba[c] = img.palette[size_t(s[0]) * 3 + c];
            rgba[3] = s[0] < img.paletteAlpha.size() ? img.paletteAlpha[s[0]] : 255;
            break;
        }
        // Formats of 1 or 3 bytes drop the tail of rgba; they occur only without transparency,
        // where alpha is 255.
        e.pixels.insert(e.pixels.end(), rgba, rgba + e.bytesPerPixel);
    }
    return e;
}

std::string TestScratchDir() {
    const char* out = getenv("VYR_TEST_OUTPUT");
    std::string base = out && *out ? out : "/tmp";
    // The result is ignored so that an existing directory is fine; a missing parent is not
    // created.
    mkdir(base.c_str(), 0755);
    std::string dir = base + "/png-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0755);
    return dir;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and a failed flush
    // also counts as failure.
    return fclose(f) == 0 && ok;
}
