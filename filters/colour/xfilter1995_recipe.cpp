// Filter1995's three table rows.
#include "filters/colour/xfilter1995_recipe.h"
#include "gltoolkit/xsundryutil.h"

XRESULT XFilter1995_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* cb = pWork;                              // red, green, blue rows
    uint8_t* level = pWork + 3 * XTABLE_ROW_SIZE;
    static const int white[3] = {0, 0, 0}, middle[3] = {0, 9, -1}, black[3] = {0, -1, 0};
    // The builder fails only without memory for its work area.
    if (XSundryUtil_MCreateColorBalanceTable(white, middle, black, 0, cb) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, level, 1.0101009607315063);  // 1/0.99, single
    for (long k = 0; k < 3; k++)
        for (long j = 0; j < 256; j++)
            pRows[k * XTABLE_ROW_SIZE + j] = level[cb[k * XTABLE_ROW_SIZE + j]];
    return XERR_NONE;
}
