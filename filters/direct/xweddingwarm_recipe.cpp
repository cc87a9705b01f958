// WeddingWarm's table rows, from the shared tone-curve builder.
#include "filters/direct/xweddingwarm_recipe.h"

#include "gltoolkit/xsundryutil.h"

XRESULT XWeddingWarm_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs0[4] = {0, 77, 197, 255}, ys0[4] = {0, 50, 208, 255};
    static const unsigned char xs1[3] = {0, 140, 255}, ys1[3] = {0, 124, 255};
    // The rows are fixed and cannot fail; the results are not looked at.
    (void)XSundryUtil_MCreateCurveTable(xs0, ys0, 4, pRows);
    (void)XSundryUtil_MCreateCurveTable(xs1, ys1, 3, pRows + XTABLE_ROW_SIZE);
    return XERR_NONE;
}
