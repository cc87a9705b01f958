// Pravo13Modified's nine table rows.
#include "filters/colour/xpravo13modified_recipe.h"
#include "gltoolkit/xsundryutil.h"

namespace {
struct Pravo13Curve {
    int count;
    uint8_t xs[5];
    uint8_t ys[5];
};
// Rows 0 to 6. Row 3 ends at x = 169: entries 169..255 hold 251.
const Pravo13Curve kCurves[7] = {
    {2, {10, 255}, {0, 255}},
    {2, {8, 255}, {0, 255}},
    {5, {4, 70, 134, 185, 255}, {0, 54, 125, 207, 255}},
    {3, {0, 94, 169}, {16, 115, 251}},
    {2, {28, 241}, {0, 247}},
    {4, {0, 143, 213, 255}, {0, 96, 135, 149}},
    {4, {6, 112, 181, 255}, {64, 169, 193, 221}},
};
}  // namespace

XRESULT XPravo13Modified_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    for (long r = 0; r < 7; r++) {
        const Pravo13Curve& c = kCurves[r];
        if (XSundryUtil_MCreateCurveTable(c.xs, c.ys, c.count, pRows + r * XTABLE_ROW_SIZE) != 0)
            return XERR_NO_MEMORY;
    }
    // 1/1.04 in single precision.
    XSundryUtil_MCreateLevelTable(45, 225, 0, 255, pRows + 7 * XTABLE_ROW_SIZE, 0.9615384936332703);
    return XERR_NONE;
}
