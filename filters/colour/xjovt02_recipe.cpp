// JovT02's three table rows.
#include "filters/colour/xjovt02_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Builds two curves in the work buffer and the final curve straight into row 2, then fills rows 0
// and 1 from the work curves. A failure can leave the rows partly written.
XRESULT XJovT02_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* P = pWork;
    uint8_t* Q = pWork + XTABLE_ROW_SIZE;
    static const uint8_t px[] = {0, 58, 176, 255}, py[] = {24, 93, 211, 250};
    static const uint8_t qx[] = {0, 222, 255}, qy[] = {9, 224, 255};
    static const uint8_t sx[] = {0, 66, 255}, sy[] = {0, 71, 255};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(px, py, 4, P) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(qx, qy, 3, Q) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(sx, sy, 3, pRows + 2 * XTABLE_ROW_SIZE) != 0) return XERR_NO_MEMORY;
    for (long i = 0; i < 256; i++) {
        // Q acts first, then P: where Q turns 222 into 224, red gets P[224] while row 1 holds
        // P[222].
        pRows[i] = P[Q[i]];
        pRows[XTABLE_ROW_SIZE + i] = P[i];
    }
    return XERR_NONE;
}
