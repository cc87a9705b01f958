// TIce's table rows.
#include "filters/direct/xtice_recipe.h"

#include "gltoolkit/xsundryutil.h"

XRESULT XTIce_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs0[5] = {0, 76, 129, 199, 255};
    static const unsigned char ys0[5] = {0, 74, 139, 221, 255};
    long res = XSundryUtil_MCreateCurveTable(xs0, ys0, 5, pRows);
    if (res != 0) return (XRESULT)res;
    // Two points: the curve builder's straight line, trunc(j x (255 / 241 in single precision)).
    static const unsigned char xs1[2] = {0, 241};
    static const unsigned char ys1[2] = {0, 255};
    return (XRESULT)XSundryUtil_MCreateCurveTable(xs1, ys1, 2, pRows + XTABLE_ROW_SIZE);
}
