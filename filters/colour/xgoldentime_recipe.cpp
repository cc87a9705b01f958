// GoldenTime's five table rows.
#include "filters/colour/xgoldentime_recipe.h"
#include "gltoolkit/xsundryutil.h"

XRESULT XGoldenTime_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    XSundryUtil_MCreateBrightnessContrastTable(23, -33, pRows);
    static const int kWhite[3] = {0, 0, 0}, kMiddle[3] = {21, 2, -27}, kBlack[3] = {0, 0, 0};
    // Red, green and blue rows straight into rows 1 to 3; the builder fails only without memory.
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, pRows + 1 * XTABLE_ROW_SIZE);
    return res == 0 ? XERR_NONE : XERR_NO_MEMORY;
}
