// RedGelb's table row.
#include "filters/direct/xredgelb_recipe.h"

#include "gltoolkit/xsundryutil.h"

long XRedGelb_MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs, int lCount,
                                unsigned char* pTable) {
    if (lCount < 2) return XERR_NO_MEMORY;
    return XSundryUtil_MCreateCurveTable(pXs, pYs, lCount, pTable);
}

XRESULT XRedGelb_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs[4] = {0, 73, 197, 255};
    static const unsigned char ys[4] = {0, 66, 198, 255};
    // A curve that could not be made (no memory) fails the table rather than leave it black.
    return (XRESULT)XRedGelb_MCreateCurveTable(xs, ys, 4, pRows);
}
