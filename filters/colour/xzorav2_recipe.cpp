// Zorav2's nine table rows.
#include "filters/colour/xzorav2_recipe.h"
#include "gltoolkit/xsundryutil.h"

XRESULT XZorav2_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* row[XZORAV2_TABLE_ROWS];
    for (long r = 0; r < XZORAV2_TABLE_ROWS; r++) row[r] = pRows + r * XTABLE_ROW_SIZE;

    XSundryUtil_MCreateBrightnessContrastTable(11, 37, row[0]);
    static const uint8_t cx[] = {0, 81, 161, 255}, cy[] = {0, 72, 202, 255};
    // The curve and colour-balance builders fail only without memory for their work buffers.
    if (XSundryUtil_MCreateCurveTable(cx, cy, 4, row[1]) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateBrightnessContrastTable(76, 2, row[2]);
    static const int white[3] = {0, 0, 0}, middle[3] = {0, 0, -36}, black[3] = {0, 0, 0};
    if (XSundryUtil_MCreateColorBalanceTable(white, middle, black, 1, row[3]) != 0) return XERR_NO_MEMORY;
    return XERR_NONE;
}
