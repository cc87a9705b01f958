// PNG writer for tests and tools (libpng's write API). It makes every kind of PNG: bit depths
// 1, 2, 4, 8 and 16; grey, grey + alpha, RGB, RGBA, palette (with or without tRNS), grey or RGB
// with a tRNS colour; interlaced or not. Independent of the library's decoder.
#pragma once

#include <stdint.h>
#include <string>
#include <vector>

// Colour types as the PNG format numbers them.
#define XPNGW_GREY 0
#define XPNGW_RGB 2
#define XPNGW_PALETTE 3
#define XPNGW_GREY_ALPHA 4
#define XPNGW_RGBA 6

struct XPngWriteImage {
    int width = 0;
    int height = 0;
    int bitDepth = 8;           // 1, 2, 4, 8 or 16 (as the colour type allows)
    int colorType = XPNGW_RGB;  // XPNGW_*
    bool interlaced = false;    // Adam7
    // One value per channel per pixel, row-major, top row first, channels as the colour type
    // has them (palette: the index); each value below 2^bitDepth.
    std::vector<uint16_t> samples;
    std::vector<uint8_t> palette;       // R, G, B per entry (palette images)
    std::vector<uint8_t> paletteAlpha;  // tRNS alpha per palette entry (empty: no tRNS)
    bool hasTrnsColor = false;          // grey or RGB: a tRNS colour
    uint16_t trnsGrey = 0;
    uint16_t trnsRed = 0, trnsGreen = 0, trnsBlue = 0;
};

// Channels per pixel of a PNG colour type (palette: 1).
int XPngWriter_Channels(int colorType);

// Encodes img into out. false (with a reason in *err when given) for an inconsistent image or a
// libpng failure.
bool XPngWriter_ToMemory(const XPngWriteImage& img, std::vector<uint8_t>& out, std::string* err = nullptr);
bool XPngWriter_ToFile(const char* szPath, const XPngWriteImage& img, std::string* err = nullptr);

// Saves 8-bit RGBA pixels (top row first, dwStride bytes between rows) as an RGBA PNG file.
bool XPngWriter_SaveRGBA8(const char* szPath, const uint8_t* pRGBA, int width, int height, int dwStride);
// Saves 8-bit RGB pixels the same way.
bool XPngWriter_SaveRGB8(const char* szPath, const uint8_t* pRGB, int width, int height, int dwStride);
