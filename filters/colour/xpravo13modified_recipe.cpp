// Pravo13Modified's nine table rows.
#include "filters/colour/xpravo13modified_recipe.h"
#include "filters/colour/xgolden_recipe.h"
#include "gltoolkit/xsundryutil.h"

XRESULT XPravo13Modified_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    // Rows 0 to 6: Golden's seven curves.
    uint8_t* rows[XGOLDEN_TABLE_ROWS];
    XRESULT res = XTable_BuildCurveRows(kXGoldenCurves, XGOLDEN_TABLE_ROWS, pRows, rows);
    if (res != XERR_NONE) return res;
    // 1/1.04 in single precision.
    XSundryUtil_MCreateLevelTable(45, 225, 0, 255, pRows + 7 * XTABLE_ROW_SIZE, 0.9615384936332703);
    return XERR_NONE;
}
