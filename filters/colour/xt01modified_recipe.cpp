// T01Modified's seven table rows.
#include "filters/colour/xt01modified_recipe.h"

#include "gltoolkit/xsundryutil.h"

// Writes the shared tone curve straight into row 0, builds three intermediate curves in pWork,
// composes them into rows 1 to 3 and ends with the colour-balance rows. The intermediate curves
// must be complete before the loop reads them.
XRESULT XT01Modified_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* Cb = pWork;
    uint8_t* Cc = pWork + XTABLE_ROW_SIZE;
    uint8_t* Cd = pWork + 2 * XTABLE_ROW_SIZE;
    static const uint8_t x0[] = {0, 34, 255}, y0[] = {0, 56, 255};
    static const uint8_t xb[] = {21, 255}, yb[] = {0, 255};
    static const uint8_t xc[] = {0, 74, 197, 255}, yc[] = {30, 75, 195, 240};
    static const uint8_t xd[] = {5, 114, 255}, yd[] = {19, 142, 230};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(x0, y0, 3, pRows) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(xb, yb, 2, Cb) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(xc, yc, 4, Cc) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(xd, yd, 3, Cd) != 0) return XERR_NO_MEMORY;
    for (long j = 0; j < 256; j++) {
        // Red alone passes through Cb first. Cb takes 21 to 0, so red at 21 gets the value green
        // has at 0, Cd[30].
        pRows[1 * XTABLE_ROW_SIZE + j] = Cd[Cc[Cb[j]]];
        pRows[2 * XTABLE_ROW_SIZE + j] = Cd[Cc[j]];
        pRows[3 * XTABLE_ROW_SIZE + j] = Cd[Cc[j]];
    }
    static const int kWhite[3] = {4, 0, -9}, kMiddle[3] = {-11, 5, 12}, kBlack[3] = {0, 0, 0};
    // Fills rows 4 to 6 in one call, and its own result code becomes the return value.
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, pRows + 4 * XTABLE_ROW_SIZE);
    return (XRESULT)res;
}
