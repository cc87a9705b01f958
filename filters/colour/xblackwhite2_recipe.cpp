// BlackWhite2's two table rows.
#include "filters/colour/xblackwhite2_recipe.h"
#include "gltoolkit/xsundryutil.h"

XRESULT XBlackWhite2_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    // pRows needs room for two rows of XTABLE_ROW_SIZE bytes; pWork is unused, so its value does
    // not matter.
    if (!pRows) return XERR_INVALID_PARAM;
    XSundryUtil_MCreateBrightnessContrastTable(0, 30, pRows);
    XSundryUtil_MCreateLevelTable(0, 230, 0, 255, pRows + XTABLE_ROW_SIZE, 0.7142857313156128);  // 1/1.4, single
    return XERR_NONE;
}
