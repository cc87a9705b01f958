// Izakaya's five table rows.
#include "filters/direct/xizakaya_recipe.h"

#include <math.h>
#include <stdint.h>

// The contrast step of the brightness-and-contrast builder: an S-curve about 128 in 20-bit
// fixed point (32-bit products, arithmetic shift), clamped to 0..255.
static uint8_t Izakaya_Contrast(int32_t u, int32_t k) {
    int32_t q = u <= 128 ? (u - 128) * u : (u - 128) * (255 - u);
    int32_t r = u + ((q * k) >> 20);
    return (uint8_t)(r < 0 ? 0 : (r > 255 ? 255 : r));
}

XRESULT XIzakaya_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (pRows == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    uint8_t* row3 = pRows + 3 * XTABLE_ROW_SIZE;
    uint8_t* row4 = pRows + 4 * XTABLE_ROW_SIZE;
    uint8_t* L1 = pWork;          // input level of row 2: 0..229 stretched to 0..255
    uint8_t* L2 = pWork + 5120;   // output level of row 2: 25..255 stretched to 0..255

    // Row 0: brightness and contrast with Izakaya's own exponents and contrast factor.
    const double g1 = fabs(-1.0) * 0.76 / 50.0 + 1.0;  // 1.0152
    const double g2 = 0.9976;
    const int32_t k = 6291;
    for (int j = 0; j < 256; j++) {
        const double x = (255 - j) / 255.0;
        const double y = pow(x, g1);
        const int32_t base = (int32_t)(pow(fma(-y, 255.0, 255.0) / 255.0, g2) * 255.0);
        if (base < 0)
            row0[j] = 0;
        else if (base > 255)
            row0[j] = 255;
        else
            row0[j] = Izakaya_Contrast(base, k);
    }
    for (int j = 0; j < 256; j++) {
        row1[j] = (uint8_t)((250 * j) >> 8);
        const int l1 = (255 * j) / 229;
        L1[j] = (uint8_t)(l1 > 255 ? 255 : l1);
        L2[j] = (uint8_t)(j <= 25 ? 0 : (255 * (j - 25)) / 230);
        row3[j] = (uint8_t)j;
        row4[j] = (uint8_t)(j <= 19 ? 0 : (j == 255 ? 255 : (255 * (j - 19)) / 236));
    }
    for (int j = 0; j < 256; j++) row2[j] = L2[L1[j]];
    return XERR_NONE;
}
