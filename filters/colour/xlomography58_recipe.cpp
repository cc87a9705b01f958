// Lomography58's six rows.
#include "filters/colour/xlomography58_recipe.h"

#include "gltoolkit/xsundryutil.h"

// Builds both halves of the tone table. The first balance goes straight into rows 0 to 2; the
// curve and the second balance go into pWork, which must hold 1024 bytes (256 for the curve, 768
// for three balance rows). A failure in the second half returns with rows 0 to 2 already written.
XRESULT XLomography58_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    static const int kWhite1[3] = {8, -11, 9}, kMiddle1[3] = {-10, -9, -15}, kBlack1[3] = {0, 0, 0};
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite1, kMiddle1, kBlack1, 1, pRows);
    if (res != 0) return res;

    static const unsigned char kXs[3] = {0, 171, 255}, kYs[3] = {0, 175, 255};
    uint8_t* P = pWork + XLOMOGRAPHY58_WORK_CURVE;
    uint8_t* B = pWork + XLOMOGRAPHY58_WORK_BALANCE;
    if (XSundryUtil_MCreateCurveTable(kXs, kYs, 3, P) != 0) return -1;
    static const int kZero[3] = {0, 0, 0}, kBlack2[3] = {0, 3, -3};
    res = XSundryUtil_MCreateColorBalanceTable(kZero, kZero, kBlack2, 0, B);
    if (res != 0) return res;

    for (int k = 0; k < 3; k++) {
        uint8_t* row = pRows + (3 + k) * XTABLE_ROW_SIZE;
        const uint8_t* Bk = B + k * XTABLE_ROW_SIZE;
        // The curve comes first and the balance is indexed by its result, so one lookup in the
        // shader does both steps; the order can't be swapped without changing the colours.
        for (int i = 0; i < 256; i++) row[i] = Bk[P[i]];
    }
    return XERR_NONE;
}
