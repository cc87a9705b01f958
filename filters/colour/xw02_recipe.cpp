// W02's table row.
#include "filters/colour/xw02_recipe.h"
#include "gltoolkit/xsundryutil.h"

XRESULT XW02_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    static const uint8_t cx[] = {0, 209, 255}, cy[] = {17, 223, 248};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(cx, cy, 3, pRows) != 0) return XERR_NO_MEMORY;
    return XERR_NONE;
}
