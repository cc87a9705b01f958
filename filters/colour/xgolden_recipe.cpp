// Golden's seven curve rows.
#include "filters/colour/xgolden_recipe.h"

#include "gltoolkit/xsundryutil.h"

// Builds Golden's tone rows from the control points in the header, and offers the spline builder
// under Golden's own name as a plain pass-through to the shared one.
long XGolden_MCreateGoldenTable(unsigned char* pXs, unsigned char* pYs, int lCount, unsigned char* pTable) {
    return XSundryUtil_MCreateCurveTable(pXs, pYs, lCount, pTable);
}

XRESULT XGolden_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* rows[XGOLDEN_TABLE_ROWS];
    // Whatever error the row builder reports, the caller receives -1.
    if (XTable_BuildCurveRows(kXGoldenCurves, XGOLDEN_TABLE_ROWS, pRows, rows) != XERR_NONE) return -1;
    return XERR_NONE;
}
