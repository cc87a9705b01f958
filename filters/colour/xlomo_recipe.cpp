// Lomo's table rows, in 10-bit fixed point.
#include "filters/colour/xlomo_recipe.h"

// Fills Lomo's table with a clamped linear contrast, the same for each channel: inputs up to 22
// give 0, inputs from 205 give 255.
void XLomo_BuildContrastRow(uint8_t* pRow) {
    for (long j = 0; j < 256; j++) {
        // The clamp has to precede the byte cast: j = 0 gives -31593 >> 10 = -31, which the cast
        // alone would wrap to 225.
        long v = (1434 * (j + 255) - 397263) >> 10;
        pRow[j] = (uint8_t)XTable_Clamp255(v);
    }
}

XRESULT XLomo_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    for (long r = 0; r < XLOMO_TABLE_ROWS; r++) XLomo_BuildContrastRow(pRows + r * XTABLE_ROW_SIZE);
    return XERR_NONE;
}
