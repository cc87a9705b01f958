// RGBA images for the tests: comparison within a tolerance, PPM output of failures.
// Rows are in GL order (row 0 is the bottom row); the files are written upright.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace glrig {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, row 0 = bottom row

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba((size_t)w * h * 4, 0) {}
    uint8_t* at(int x, int y) { return &rgba[((size_t)y * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
    void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};

// Where failure images go: $VYR_TEST_OUTPUT, else vyr-test-output in the temporary directory (created if missing).
std::string TestOutputDir();
// Writes the RGB channels (and, beside it, alpha as grey when withAlpha) as binary PPM,
// top row first. False when the file cannot be written.
bool SavePPM(const std::string& path, const Image& img, bool withAlpha = false);

// Compares channel by channel; true when every |actual - expected| <= tolerance. On failure
// *message tells how many pixels differ and the worst one, and <name>_actual.ppm,
// <name>_expected.ppm and <name>_diff.ppm (differences scaled to be seen; alpha files too)
// are written into TestOutputDir().
bool CompareImages(const std::string& name, const Image& actual, const Image& expected,
                   int tolerance, std::string* message);

}  // namespace glrig

// gtest helper: EXPECT_IMAGES_NEAR("case", actual, expected, tol) << "why";
#define EXPECT_IMAGES_NEAR(name, actual, expected, tol)                                  \
    switch (0)                                                                           \
    case 0:                                                                              \
    default:                                                                             \
        if (std::string msg_; ::glrig::CompareImages((name), (actual), (expected), (tol), &msg_)) { \
        } else                                                                           \
            ADD_FAILURE() << msg_
