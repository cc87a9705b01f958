// Nature's four table rows, computed in place.
#include <math.h>

#include "filters/colour/xnature_recipe.h"

XRESULT XNature_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    // Brightness 42: the first exponent 1 + 42 * 0.76 / 50, the second written as 1.1008; then a
    // contrast step with factor -2013 in 20-bit fixed point about 128.
    const double g1 = 42 * 0.76 / 50 + 1;
    const double g2 = 1.1008;
    uint8_t* row0 = pRows;
    for (long k = 0; k < 256; k++) {
        double x = (255 - k) / 255.0;
        double inner = fma(-pow(x, g1), 255.0, 255.0);
        long y = (long)(int32_t)(pow(inner / 255.0, g2) * 255.0);
        if (y < 0) {
            row0[k] = 0;
        } else if (y > 255) {
            row0[k] = 255;
        } else {
            int32_t q = (int32_t)(y <= 128 ? y * (y - 128) : (y - 128) * (255 - y));
            long v = y + (long)((q * -2013) >> 20);
            row0[k] = (uint8_t)(v > 255 ? 255 : v);
        }
    }
    for (long k = 0; k < 256; k++) {
        pRows[1 * XTABLE_ROW_SIZE + k] = XTable_ToByte(pow(k / 255.0, 0.976) * 255.0);
        pRows[2 * XTABLE_ROW_SIZE + k] = XTable_ToByte(pow(k / 255.0, 0.976) * 255.0);
        pRows[3 * XTABLE_ROW_SIZE + k] = XTable_ToByte(pow(k / 255.0, 1.0245901639344261) * 255.0);
    }
    return XERR_NONE;
}
