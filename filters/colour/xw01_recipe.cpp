// W01's six table rows.
#include "filters/colour/xw01_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Builds three channel curves and a master curve in pWork, then composes them into rows 0 to 2,
// while rows 3 to 5 receive colour balance directly. An early return leaves the table incomplete.
XRESULT XW01_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* CR = pWork;
    uint8_t* CG = pWork + XTABLE_ROW_SIZE;
    uint8_t* CB = pWork + 2 * XTABLE_ROW_SIZE;
    uint8_t* M = pWork + 3 * XTABLE_ROW_SIZE;
    static const uint8_t rx[] = {0, 255}, ry[] = {17, 255};
    static const uint8_t gx[] = {0, 255}, gy[] = {16, 247};
    static const uint8_t bx[] = {0, 255}, by[] = {20, 255};
    static const uint8_t mx[] = {0, 46, 204, 255}, my[] = {11, 46, 206, 243};
    // The curve and colour-balance builders fail only without memory for their work buffers.
    if (XSundryUtil_MCreateCurveTable(rx, ry, 2, CR) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(gx, gy, 2, CG) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(bx, by, 2, CB) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(mx, my, 4, M) != 0) return XERR_NO_MEMORY;
    static const int white[3] = {3, 0, -13}, middle[3] = {0, 0, 0}, black[3] = {0, 0, 0};
    if (XSundryUtil_MCreateColorBalanceTable(white, middle, black, 1, pRows + 3 * XTABLE_ROW_SIZE) != 0)
        return XERR_NO_MEMORY;
    for (long i = 0; i < 256; i++) {
        // The channel curve runs first and its result indexes M: with red's curve passing through
        // its point (0, 17), entry 0 of this row is M[17], not a value built from M[0].
        pRows[i] = M[CR[i]];
        pRows[XTABLE_ROW_SIZE + i] = M[CG[i]];
        pRows[2 * XTABLE_ROW_SIZE + i] = M[CB[i]];
    }
    return XERR_NONE;
}
