// BlackWhite's table row.
#include "filters/colour/xblackwhite_recipe.h"

XRESULT XBlackWhite_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    // Lifts the middle greys: i = 128 gives 25.5 - 135.4 + 186.8 + 89.8 + 1.6, about 168.
    for (long i = 0; i < 256; i++) {
        double x = (double)i;
        double v = 9.5124e-8 * x * x * x * x - 6.4552e-5 * x * x * x + 0.0114 * x * x + 0.7012 * x + 1.6202;
        pRows[i] = XTable_ToByte(v);  // 1 at black, 253 at white
    }
    return XERR_NONE;
}
