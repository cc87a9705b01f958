// A reference implementation of the lookup-table recipes, written straight from their formulas
// for the tests. It shares no code with gltoolkit/xsundryutil.cpp. Its arithmetic stays unfused
// where the recipes do not fuse even when this file is compiled with -ffp-contract=fast (every
// product that a later addition would absorb is rounded through an out-of-line multiply).
#pragma once

#include <stdint.h>

#include <array>
#include <vector>

namespace oracle {

using Row = std::array<uint8_t, 256>;
using Rows3 = std::array<uint8_t, 768>;

struct Point {
    int x;
    int y;
};

Rows3 Clip();
Row Level(int inBlack, int inWhite, int outBlack, int outWhite, double gamma);
// False for fewer than two points or xs that do not rise strictly.
bool Curve(const std::vector<Point>& pts, Row* out);
// The single-precision second derivatives of the natural spline (M[0] = M[n - 1] = 0).
std::vector<float> CurveSecondDerivatives(const std::vector<Point>& pts);
Rows3 ColourBalance(const int white[3], const int middle[3], const int black[3], int mode);
Row BrightnessContrast(int brightness, int contrast);
// The two exponents of the brightness step (after the inversion for negative brightness).
void BrightnessExponents(int brightness, double* g1, double* g2);
Row BrightColours(int level);
Rows3 GradientMap(const std::vector<uint64_t>& colours, const std::vector<int>& positions);

// A double-precision natural cubic spline through the points, evaluated at x (flat outside).
double SplineDouble(const std::vector<Point>& pts, double x);

}  // namespace oracle
