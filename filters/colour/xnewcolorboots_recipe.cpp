// NewColorBoots's five table rows.
#include "filters/colour/xnewcolorboots_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Writes the brightness row first and three colour-balance rows straight after it, directly into
// pRows. Only one of the nine balance values is non-zero, red's middle at 27. The fifth row is not
// touched.
XRESULT XNewColorBoots_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    XSundryUtil_MCreateBrightnessContrastTable(29, 0, pRows);
    static const int kWhite[3] = {0, 0, 0}, kMiddle[3] = {27, 0, 0}, kBlack[3] = {0, 0, 0};
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, pRows + 1 * XTABLE_ROW_SIZE);
    return res == 0 ? XERR_NONE : XERR_NO_MEMORY;  // the builder fails only without memory
}
