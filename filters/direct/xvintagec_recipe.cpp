// VintageC's table rows.
#include "filters/direct/xvintagec_recipe.h"

#include <math.h>

#include "gltoolkit/xsundryutil.h"

namespace {

// pow(k / 255, e) x 255 converted to a byte, for k = 0..255.
void PowRow(int32_t* pOut, double e) {
    for (int k = 0; k < 256; k++) pOut[k] = XTable_ToByte(pow(k / 255.0, e) * 255.0);
}

}  // namespace

XRESULT XVintageC_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (pRows == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    uint8_t* row3 = pRows + 3 * XTABLE_ROW_SIZE;
    uint8_t* row4 = pRows + 4 * XTABLE_ROW_SIZE;

    XSundryUtil_MCreateLevelTable(11, 240, 0, 255, row0, 0.9090908765792847);

    // The colour balance: white end, then black end, then middle, per channel (integer
    // divisions are floors of non-negative values).
    int32_t* w = (int32_t*)pWork;
    int32_t* pRedWhite = w;           // the white end moved by 5: 255 k / 250
    int32_t* pGreenWhite = w + 256;   // moved by 4: 255 k / 251
    int32_t* pBlack = w + 512;        // the black end moved by 4 (red and blue)
    int32_t* pRedMid = w + 768;
    int32_t* pGreenMid = w + 1024;
    int32_t* pBlueMid = w + 1280;
    for (int k = 0; k < 256; k++) {
        const int32_t rw = (255 * k) / 250, gw = (255 * k) / 251;
        pRedWhite[k] = rw > 255 ? 255 : rw;
        pGreenWhite[k] = gw > 255 ? 255 : gw;
        pBlack[k] = k < 4 ? 0 : (255 * (k - 4)) / 251;
    }
    PowRow(pRedMid, 0.937);
    PowRow(pGreenMid, 1.0672358591248665);
    PowRow(pBlueMid, 0.9910000000000001);
    for (int i = 0; i < 256; i++) {
        row1[i] = (uint8_t)pRedMid[pBlack[pRedWhite[i]]];
        row2[i] = (uint8_t)pGreenMid[pGreenWhite[i]];
        row3[i] = (uint8_t)pBlueMid[pBlack[i]];
    }

    static const unsigned char xs[4] = {0, 69, 203, 255};
    static const unsigned char ys[4] = {0, 49, 217, 255};
    return (XRESULT)XSundryUtil_MCreateCurveTable(xs, ys, 4, row4);
}
