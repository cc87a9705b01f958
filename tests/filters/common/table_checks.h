// Helpers of the table suites: the rows a recipe builds, an entry of them, a row compared entry
// by entry, a curve row of the library's curve maker, and a double-precision natural spline as
// the oracle of the curve rows.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/xtablerecipe.h"
#include "gltoolkit/xsundryutil.h"

namespace vyrtest {
namespace tables {

typedef std::vector<uint8_t> TableRows;

// The rows as a renderer has them built: table memory set to fill (the template hands zeroed
// memory; another fill shows an entry the recipe leaves unwritten) and zeroed work memory.
inline TableRows BuildRows(PFN_XBuildTableRows fn, long rows, long work, uint8_t fill = 0, const char* what = "") {
    TableRows r((size_t)rows * 256, fill);
    std::vector<uint8_t> w((size_t)(work > 0 ? work : 1), 0);
    EXPECT_EQ(fn(r.data(), work > 0 ? w.data() : nullptr), 0) << what;
    return r;
}

inline uint8_t At(const TableRows& r, int row, int entry) { return r[(size_t)row * 256 + (size_t)entry]; }

// Reports the first entry where the row differs from expected.
inline void ExpectRowEq(const TableRows& actual, int row, const uint8_t* expected, const char* what) {
    for (int j = 0; j < 256; j++) {
        if (At(actual, row, j) != expected[j]) {
            ADD_FAILURE() << what << ": row " << row << " entry " << j << " is " << (int)At(actual, row, j)
                          << ", expected " << (int)expected[j];
            return;
        }
    }
}
inline void ExpectRowEq(const TableRows& actual, int row, const std::vector<uint8_t>& expected, const char* what) {
    ASSERT_EQ(expected.size(), 256u) << what;
    ExpectRowEq(actual, row, expected.data(), what);
}

// The curve maker's row through the control points.
inline void Curve(std::initializer_list<int> xs, std::initializer_list<int> ys, uint8_t* out) {
    std::vector<unsigned char> x(xs.begin(), xs.end()), y(ys.begin(), ys.end());
    ASSERT_EQ(XSundryUtil_MCreateCurveTable(x.data(), y.data(), (int)x.size(), out), 0);
}

// A natural cubic spline through the points, in double precision, evaluated at x (flat outside).
inline double NaturalSpline(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
    const size_t n = xs.size();
    std::vector<double> h(n - 1), m(n, 0.0), a(n, 0.0), b(n, 0.0), c(n, 0.0), d(n, 0.0);
    for (size_t i = 0; i + 1 < n; i++) h[i] = xs[i + 1] - xs[i];
    for (size_t i = 1; i + 1 < n; i++) {
        a[i] = h[i - 1];
        b[i] = 2.0 * (h[i - 1] + h[i]);
        c[i] = h[i];
        d[i] = 6.0 * ((ys[i + 1] - ys[i]) / h[i] - (ys[i] - ys[i - 1]) / h[i - 1]);
    }
    for (size_t i = 2; i + 1 < n; i++) {  // Thomas algorithm
        double w = a[i] / b[i - 1];
        b[i] -= w * c[i - 1];
        d[i] -= w * d[i - 1];
    }
    for (size_t i = n - 2; i >= 1; i--) m[i] = (d[i] - c[i] * m[i + 1]) / b[i];
    if (x <= xs[0]) return ys[0];
    if (x >= xs[n - 1]) return ys[n - 1];
    size_t k = 0;
    while (k + 2 < n && x >= xs[k + 1]) k++;
    double t = x - xs[k], u = xs[k + 1] - x;
    return m[k] * u * u * u / (6 * h[k]) + m[k + 1] * t * t * t / (6 * h[k]) + (ys[k] / h[k] - m[k] * h[k] / 6) * u +
           (ys[k + 1] / h[k] - m[k + 1] * h[k] / 6) * t;
}

}  // namespace tables
}  // namespace vyrtest
