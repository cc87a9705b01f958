// SoftLight's table row.
#include "filters/direct/xsoftlight_recipe.h"

#include "gltoolkit/xsundryutil.h"

// Fills the single table row from a five-point spline and returns the builder's result, so a
// failed curve reaches the caller.
XRESULT XSoftLight_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs[5] = {0, 68, 124, 175, 255};
    static const unsigned char ys[5] = {0, 48, 118, 199, 255};
    return (XRESULT)XSundryUtil_MCreateCurveTable(xs, ys, 5, pRows);
}
