// Gorgeous's five table rows.
#include "filters/colour/xgorgeous_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Writes a level row, a bright-colours row and three colour-balance rows, in that order, into the
// caller's buffer.
XRESULT XGorgeous_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    // Gamma 1 / 0.79 rounded to single precision.
    XSundryUtil_MCreateLevelTable(26, 255, 0, 255, pRows, 1.2658227682113647);
    XSundryUtil_MCreateBrightColorsTable(75, pRows + 1 * XTABLE_ROW_SIZE);
    static const int kWhite[3] = {0, 0, 0}, kMiddle[3] = {4, -21, 58}, kBlack[3] = {0, 0, 0};
    // One call fills rows 2 to 4, so pRows must hold five rows; on failure rows 0 and 1 are
    // already written.
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, pRows + 2 * XTABLE_ROW_SIZE);
    return res == 0 ? XERR_NONE : XERR_NO_MEMORY;
}
