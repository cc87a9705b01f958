// The NewWarmColor rows and NewWarmColorModified2's composed table.
#include "filters/colour/xnewwarmcolor_recipe.h"

#include <math.h>

#include <cmath>

#include "gltoolkit/xsundryutil.h"

// Computes byte lookup tables: the plain NewWarmColor rows, and a second table that runs them
// through a colour balance. XNewWarmColorModified2_BuildTableRows calls the first builder on its
// work buffer and composes from there, so a changed exponent alters both tables.
XRESULT XNewWarmColor_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    // The first exponent as the brightness recipe computes it for 37; the second written out.
    const double g1 = 37.0 * 0.76 / 50 + 1;
    const double g2 = 1.0888;
    static const double kGamma[3] = {XNEWWARMCOLOR_ROW1_GAMMA, XNEWWARMCOLOR_ROW2_GAMMA, XNEWWARMCOLOR_ROW3_GAMMA};
    for (long k = 0; k < 256; k++) {
        // The power is taken of the distance from white, so 0 stays 0 and 255 stays 255; k = 128
        // gives about 163.
        const double x = (double)(255 - k) / 255;
        const double y = pow(x, g1);
        // 255 - y * 255 in one fused step.
        pRows[k] = XTable_ToByte(pow(std::fma(-y, 255.0, 255.0) / 255, g2) * 255);
        // An exponent above 1 darkens and one below 1 brightens: k = 128 becomes 123 in red, 137
        // in green and 118 in blue.
        for (long r = 0; r < 3; r++)
            pRows[(r + 1) * XTABLE_ROW_SIZE + k] = XTable_ToByte(pow((double)k / 255, kGamma[r]) * 255);
    }
    return XERR_NONE;
}

XRESULT XNewWarmColorModified2_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* W = pWork;                                              // W0..W3
    uint8_t* CB = pWork + XNEWWARMCOLOR_TABLE_ROWS * XTABLE_ROW_SIZE;  // red, green, blue
    // The answer can be ignored: this builder fails only on a null first pointer, and W is not
    // null.
    XNewWarmColor_BuildTableRows(W, nullptr);
    static const int kWhite[3] = {0, 0, 0}, kMiddle[3] = {0, -30, -20}, kBlack[3] = {0, 0, 0};
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, CB);
    if (res != 0) return (XRESULT)res;
    const uint8_t* W0 = W;
    for (long c = 0; c < 3; c++) {
        const uint8_t* Wc = W + (c + 1) * XTABLE_ROW_SIZE;
        const uint8_t* CBc = CB + c * XTABLE_ROW_SIZE;
        // From the inside out: brightening, the channel's gamma, then its balance, joined into one
        // lookup.
        for (long j = 0; j < 256; j++) pRows[c * XTABLE_ROW_SIZE + j] = CBc[Wc[W0[j]]];
    }
    if (XSundryUtil_MCreateBrightnessContrastTable(0, 50, pRows + 3 * XTABLE_ROW_SIZE) != 0) return XERR_NO_MEMORY;
    return XERR_NONE;
}
