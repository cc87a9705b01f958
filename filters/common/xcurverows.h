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

// Builds curve k into work row k (pWork + k * XTABLE_ROW_SIZE) and points pRow[k] at it, for
// k = 0 .. count - 1; the first that fails ends the build with 4 (the builder fails only
// without memory).
template <int N>
static inline XRESULT XTable_BuildCurveRows(const XCurvePoints<N>* pCurves, int count, uint8_t* pWork,
                                            uint8_t** pRow) {
    for (int k = 0; k < count; k++) {
        pRow[k] = pWork + k * XTABLE_ROW_SIZE;
        if (XSundryUtil_MCreateCurveTable(pCurves[k].x, pCurves[k].y, pCurves[k].n, pRow[k]) != 0)
            return XERR_NO_MEMORY;
    }
    return XERR_NONE;
}

// Builds one curve of fixed, rising control points into pRow: 4 when the builder fails (with
// such points it fails only when its work buffer cannot be allocated).
static inline XRESULT XTable_BuildFixedCurve(const unsigned char* xs, const unsigned char* ys, int n, uint8_t* pRow) {
    return XSundryUtil_MCreateCurveTable(xs, ys, n, pRow) == 0 ? XERR_NONE : XERR_NO_MEMORY;
}
