// Lomo3's table rows, in 10-bit fixed point.
#include "filters/colour/xlomo3_recipe.h"
#include "filters/colour/xlomo_recipe.h"

namespace {

long AbsL(long v) { return v < 0 ? -v : v; }

// The three piecewise-linear pieces of mode 0: below 128 a lift around 64, from 128 up a bend
// around 192 (lo and hi are the offsets, kLo and kHi the slopes of the bends, in 1/1024).
long Piece(long x, long lo, long hi, long kHi) {
    if (x < 128) return (1024 * x + lo + 410 * AbsL(x - 64)) >> 10;
    return (1024 * x + hi - kHi * AbsL(x - 192)) >> 10;
}

}  // namespace

XRESULT XLomo3_BuildTableRowsForMode(int64_t lMode, uint8_t* pRows) {
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* r = pRows;
    uint8_t* g = pRows + XTABLE_ROW_SIZE;
    uint8_t* b = pRows + 2 * XTABLE_ROW_SIZE;
    if (lMode == 1) {
        XLomo_BuildContrastRow(r);
        XLomo_BuildContrastRow(g);
        XLomo_BuildContrastRow(b);
        return XERR_NONE;
    }
    if (lMode == 2) {
        for (long i = 0; i < 256; i++) r[i] = g[i] = b[i] = (uint8_t)i;
        return XERR_NONE;
    }
    for (long i = 0; i < 256; i++) {
        long s = XTable_Clamp255(i + 20);
        long t = XTable_Clamp255(i - 10);
        r[i] = (uint8_t)XTable_Clamp255(Piece(s, -41574, 10854, 410));
        g[i] = (uint8_t)XTable_Clamp255(Piece(s, -36454, 42189, 819));
        b[i] = (uint8_t)XTable_Clamp255(Piece(t, -31334, 47309, 819));
    }
    return XERR_NONE;
}

XRESULT XLomo3_BuildTableRows(uint8_t* pRows, uint8_t*) { return XLomo3_BuildTableRowsForMode(0, pRows); }
