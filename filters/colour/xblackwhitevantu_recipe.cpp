// BlackWhiteVantu's three table rows.
#include "filters/colour/xblackwhitevantu_recipe.h"
#include "gltoolkit/xsundryutil.h"

XRESULT XBlackWhiteVantu_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* curve = pWork;
    uint8_t* level = pWork + XTABLE_ROW_SIZE;
    static const uint8_t cx[] = {0, 46, 85, 123, 153, 185, 255}, cy[] = {11, 51, 93, 142, 174, 209, 255};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(cx, cy, 7, curve) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateLevelTable(0, 255, 0, 235, level, 0.7692307692307692);  // 1/1.3
    for (long r = 0; r < XBLACKWHITEVANTU_TABLE_ROWS; r++)
        for (long j = 0; j < 256; j++) pRows[r * XTABLE_ROW_SIZE + j] = level[curve[j]];
    return XERR_NONE;
}
