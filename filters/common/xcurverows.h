// Curve rows of the table recipes: a list of control-point curves built, in order, into a
// recipe's work rows.
#pragma once

#include "filters/common/xtablerecipe.h"
#include "gltoolkit/xsundryutil.h"

// One curve: n control points (x ascending), at most N of them.
template <int N>
struct XCurvePoints {
    int n;
    uint8_t x[N], y[N];
};

// Builds curve k into work row k (pWork + k * XTABLE_ROW_SIZE) with build (a tone-curve builder
// with the arguments and results of XSundryUtil_MCreateCurveTable) and points pRow[k] at it, for
// k = 0 .. count - 1; the first that fails ends the build with 4 (the builder fails only
// without memory).
template <int N, typename Build>
static inline XRESULT XTable_BuildCurveRowsWith(Build build, const XCurvePoints<N>* pCurves, int count,
                                                uint8_t* pWork, uint8_t** pRow) {
    for (int k = 0; k < count; k++) {
        pRow[k] = pWork + k * XTABLE_ROW_SIZE;
        unsigned char* xs = const_cast<unsigned char*>(pCurves[k].x);
        unsigned char* ys = const_cast<unsigned char*>(pCurves[k].y);
        if (build(xs, ys, pCurves[k].n, pRow[k]) != 0) return XERR_NO_MEMORY;
    }
    return XERR_NONE;
}

// The same with XSundryUtil_MCreateCurveTable.
template <int N>
static inline XRESULT XTable_BuildCurveRows(const XCurvePoints<N>* pCurves, int count, uint8_t* pWork,
                                            uint8_t** pRow) {
    return XTable_BuildCurveRowsWith(
        [](unsigned char* xs, unsigned char* ys, int n, unsigned char* row) {
            return (long)XSundryUtil_MCreateCurveTable(xs, ys, n, row);
        },
        pCurves, count, pWork, pRow);
}

// Builds one curve of fixed, rising control points into pRow: 4 when the builder fails (with
// such points it fails only when its work buffer cannot be allocated).
static inline XRESULT XTable_BuildFixedCurve(const unsigned char* xs, const unsigned char* ys, int n, uint8_t* pRow) {
    return XSundryUtil_MCreateCurveTable(xs, ys, n, pRow) == 0 ? XERR_NONE : XERR_NO_MEMORY;
}
