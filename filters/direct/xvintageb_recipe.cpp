// VintageB's table rows.
#include "filters/direct/xvintageb_recipe.h"

#include "gltoolkit/xsundryutil.h"

// Folds one level curve into the three balance curves, so the shader needs a single lookup per
// channel. A failed balance build returns before pRows is written.
XRESULT XVintageB_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (pRows == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    uint8_t* pLevel = pWork;                      // 256 bytes
    // The areas must not overlap: the level fills bytes 0..255 and the balance 256..1023, inside
    // the 1792 bytes requested.
    uint8_t* pBalance = pWork + XTABLE_ROW_SIZE;  // 768 bytes: red, green, blue
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, pLevel, 0.9708738327026367);
    static const int whiteEnd[3] = {0, 3, 0};
    static const int middle[3] = {0, 0, 0};
    static const int blackEnd[3] = {0, 0, 0};
    const long res = XSundryUtil_MCreateColorBalanceTable(whiteEnd, middle, blackEnd, 0, pBalance);
    if (res != 0) return (XRESULT)res;
    // The level first, then the colour balance.
    for (int c = 0; c < 3; c++)
        for (int i = 0; i < 256; i++)
            pRows[c * XTABLE_ROW_SIZE + i] = pBalance[c * XTABLE_ROW_SIZE + pLevel[i]];
    return XERR_NONE;
}
