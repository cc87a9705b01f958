// The built-in test chart, generated in code so the tools run with no picture files: the 24
// patches of the classic colour checker with their published sRGB values, a grey ramp, red,
// green and blue ramps, a hue wheel, a skin-tone gradient and a wedge of eleven grey steps.
//
// Layout (fractions of the height, top to bottom; every band edge on an even pixel, so 2 x 2
// chroma blocks of a packed camera frame never straddle a band edge):
//   0.00-0.55  colour checker (6 x 4 patches, left 64 %) | hue wheel on mid grey (right 36 %)
//   0.55-0.63  grey ramp 0..255, left to right
//   0.63-0.79  red, green and blue ramps from black, left to right
//   0.79-0.89  skin-tone gradient, light to dark
//   0.89-1.00  grey steps 0, 26, 51, ..., 255
#pragma once

#include <stdint.h>

#include <vector>

namespace vyrchart {

struct ChartPatch {
    const char* name;
    uint8_t r, g, b;
};

// The colour checker patches in chart order (row by row from the top left), sRGB.
extern const ChartPatch kColorChecker24[24];

constexpr int kDefaultChartWidth = 960;
constexpr int kDefaultChartHeight = 640;
constexpr int kMinChartSide = 32;

// Pixel rectangle, top row first.
struct ChartRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Fills *rgba with width x height RGBA pixels (alpha 255), top row first. False for a side
// below kMinChartSide or above 16384.
bool MakeTestChart(int width, int height, std::vector<uint8_t>* rgba);

// Where colour-checker patch i (0..23) lies on a chart of that size (the coloured area, without
// its border). An empty rectangle for a bad index.
ChartRect PatchRect(int width, int height, int index);

}  // namespace vyrchart
