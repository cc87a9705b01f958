// W03's five table rows.
#include "filters/colour/xw03_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Writes a brightness-contrast row and a level row straight into pRows, then builds four curves in
// pWork and composes them into rows 2 to 4. If a curve fails, the first two rows are already
// written and the last three are untouched.
XRESULT XW03_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    XSundryUtil_MCreateBrightnessContrastTable(20, 21, pRows);
    XSundryUtil_MCreateLevelTable(0, 255, 15, 241, pRows + XTABLE_ROW_SIZE, 1.0);
    uint8_t* M = pWork;
    uint8_t* CR = pWork + XTABLE_ROW_SIZE;
    uint8_t* CG = pWork + 2 * XTABLE_ROW_SIZE;
    uint8_t* CB = pWork + 3 * XTABLE_ROW_SIZE;
    static const uint8_t mx[] = {0, 255}, my[] = {10, 255};
    static const uint8_t rx[] = {0, 64, 166, 255}, ry[] = {0, 61, 171, 255};
    static const uint8_t gx[] = {0, 66, 166, 255}, gy[] = {0, 63, 166, 255};
    static const uint8_t bx[] = {0, 66, 177, 255}, by[] = {0, 62, 176, 255};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(mx, my, 2, M) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(rx, ry, 4, CR) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(gx, gy, 4, CG) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(bx, by, 4, CB) != 0) return XERR_NO_MEMORY;
    for (long i = 0; i < 256; i++) {
        // The channel curve is applied before M. Red's curve has the point (0, 0) and the master
        // curve (0, 10), so an input of 0 comes out as 10.
        pRows[2 * XTABLE_ROW_SIZE + i] = M[CR[i]];
        pRows[3 * XTABLE_ROW_SIZE + i] = M[CG[i]];
        pRows[4 * XTABLE_ROW_SIZE + i] = M[CB[i]];
    }
    return XERR_NONE;
}
