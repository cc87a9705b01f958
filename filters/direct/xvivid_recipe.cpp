// Vivid's table rows.
#include "filters/direct/xvivid_recipe.h"

namespace {

// 0 up to lo, 255 from hi + 1, else floor(255 (j - lo) / (hi - lo)).
void Stretch(uint8_t* pRow, int lo, int hi) {
    for (int j = 0; j < 256; j++) {
        if (j <= lo)
            pRow[j] = 0;
        else if (j > hi)
            pRow[j] = 255;
        else
            pRow[j] = (uint8_t)((255 * (j - lo)) / (hi - lo));
    }
}

}  // namespace

XRESULT XVivid_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    Stretch(pRows, 20, 207);
    Stretch(pRows + XTABLE_ROW_SIZE, 48, 215);
    return XERR_NONE;
}
