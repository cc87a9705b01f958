// ChromeYellow's six table rows.
#include "filters/colour/xchromeyellow_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Bakes the per-channel tone steps into lookup rows, so the shader needs one fetch per channel
// before its selective colour and one after it. Three curves and three level tables are built in
// the work buffer first, then nested into the rows, the inner table being applied first. A null
// buffer or a failed curve returns before any row is written.
XRESULT XChromeYellow_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    // Work tables: three curves and three levels.
    uint8_t* A = pWork;
    uint8_t* B = pWork + 1 * XTABLE_ROW_SIZE;
    uint8_t* C = pWork + 2 * XTABLE_ROW_SIZE;
    uint8_t* L1 = pWork + 3 * XTABLE_ROW_SIZE;
    uint8_t* L2 = pWork + 4 * XTABLE_ROW_SIZE;
    // L3 ends exactly at the work size, which the header derives from the output row count; a
    // seventh work table would need a larger buffer.
    uint8_t* L3 = pWork + 5 * XTABLE_ROW_SIZE;

    static const uint8_t ax[] = {0, 57, 116, 255}, ay[] = {0, 42, 140, 255};
    static const uint8_t bx[] = {0, 126, 255}, by[] = {0, 134, 255};
    static const uint8_t cx[] = {0, 46, 111, 255}, cy[] = {0, 39, 105, 255};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(ax, ay, 4, A) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(bx, by, 3, B) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(cx, cy, 4, C) != 0) return XERR_NO_MEMORY;
    // 1/1.02, 1/0.9 and 1/1.09 in single precision.
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, L1, 0.9803921580314636);
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, L2, 1.1111111640930176);
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, L3, 0.9174311757087708);

    for (long j = 0; j < 256; j++) {
        // B runs before A: where B maps 126 to 134, the row stores A[134] at 126.
        pRows[0 * XTABLE_ROW_SIZE + j] = A[B[j]];
        pRows[1 * XTABLE_ROW_SIZE + j] = A[j];
        pRows[2 * XTABLE_ROW_SIZE + j] = A[C[j]];
        pRows[3 * XTABLE_ROW_SIZE + j] = L1[L2[j]];
        pRows[4 * XTABLE_ROW_SIZE + j] = L1[j];
        pRows[5 * XTABLE_ROW_SIZE + j] = L1[L3[j]];
    }
    return XERR_NONE;
}
