// ChalkBoard's table row.
#include "filters/direct/xchalkboard_recipe.h"

#include "gltoolkit/xsundryutil.h"

XRESULT XChalkBoard_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs[5] = {0, 68, 124, 175, 255};
    static const unsigned char ys[5] = {0, 48, 118, 199, 255};
    // The shared curve builder: single-precision second derivatives with natural ends, each
    // segment evaluated and converted to a byte, held flat from the last point (entry 255 = 255).
    return (XRESULT)XSundryUtil_MCreateCurveTable(xs, ys, 5, pRows);
}
