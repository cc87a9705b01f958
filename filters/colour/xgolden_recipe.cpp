// Golden's seven curve rows.
#include "filters/colour/xgolden_recipe.h"

#include "gltoolkit/xsundryutil.h"

long XGolden_MCreateGoldenTable(unsigned char* pXs, unsigned char* pYs, int lCount, unsigned char* pTable) {
    return XSundryUtil_MCreateCurveTable(pXs, pYs, lCount, pTable);
}

namespace {
struct GoldenCurve {
    int count;
    unsigned char xs[5];
    unsigned char ys[5];
};
// Control points per row.
const GoldenCurve kGoldenCurves[XGOLDEN_TABLE_ROWS] = {
    {2, {10, 255}, {0, 255}},
    {2, {8, 255}, {0, 255}},
    {5, {4, 70, 134, 185, 255}, {0, 54, 125, 207, 255}},
    {3, {0, 94, 169}, {16, 115, 251}},
    {2, {28, 241}, {0, 247}},
    {4, {0, 143, 213, 255}, {0, 96, 135, 149}},
    {4, {6, 112, 181, 255}, {64, 169, 193, 221}},
};
}  // namespace

XRESULT XGolden_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    for (int i = 0; i < XGOLDEN_TABLE_ROWS; i++) {
        GoldenCurve c = kGoldenCurves[i];
        if (XGolden_MCreateGoldenTable(c.xs, c.ys, c.count, pRows + i * XTABLE_ROW_SIZE) != 0) return -1;
    }
    return XERR_NONE;
}
