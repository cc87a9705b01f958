// SmallFresh's three table rows.
#include "filters/colour/xsmallfresh_recipe.h"

#include "gltoolkit/xsundryutil.h"

// Folds a chain of four tone steps into one lookup row per channel, so the chain is worked out
// once per byte value. pWork holds six rows: curves C0 to C3, then B, then Lv.
XRESULT XSmallFresh_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* C[4] = {pWork, pWork + XTABLE_ROW_SIZE, pWork + 2 * XTABLE_ROW_SIZE, pWork + 3 * XTABLE_ROW_SIZE};
    uint8_t* B = pWork + 4 * XTABLE_ROW_SIZE;
    uint8_t* Lv = pWork + 5 * XTABLE_ROW_SIZE;
    static const uint8_t kYs[4] = {127, 161, 159, 127};
    static const uint8_t kXs[4] = {142, 164, 156, 120};
    for (long i = 0; i < 4; i++) {
        const uint8_t xs[3] = {0, kXs[i], 255}, ys[3] = {0, kYs[i], 255};
        // The curve builder fails only without memory for its work buffer.
        if (XSundryUtil_MCreateCurveTable(xs, ys, 3, C[i]) != 0) return XERR_NO_MEMORY;
    }
    if (XSundryUtil_MCreateBrightnessContrastTable(0, 30, B) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateLevelTable(57, 255, 0, 255, Lv, XSMALLFRESH_LEVEL_GAMMA);
    // The innermost lookup runs first: the channel's own curve, then the shared C3, contrast and
    // levels. Swapping them changes the rounding and the result.
    for (long c = 0; c < 3; c++)
        for (long j = 0; j < 256; j++) pRows[c * XTABLE_ROW_SIZE + j] = Lv[B[C[3][C[c][j]]]];
    return XERR_NONE;
}
