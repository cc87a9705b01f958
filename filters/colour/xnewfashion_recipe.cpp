// Newfashion's table row.
#include "filters/colour/xnewfashion_recipe.h"
#include "gltoolkit/xsundryutil.h"

XRESULT XNewfashion_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    static const uint8_t xs[] = {0, 210, 255}, ys[] = {0, 235, 255};
    // The curve builder fails only without memory for its work buffer.
    return XSundryUtil_MCreateCurveTable(xs, ys, 3, pRows) == 0 ? XERR_NONE : XERR_NO_MEMORY;
}
