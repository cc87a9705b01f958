// Colour's table row.
#include "filters/direct/xcolour_recipe.h"

#include <math.h>

XRESULT XColour_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    // An output level with gamma 1: trunc(pow(i / 255, 1.0) * 233 + 0), the top entry 233.
    for (int i = 0; i < 255; i++) pRows[i] = (uint8_t)(long)(pow(i / 255.0, 1.0) * 233.0 + 0.0);
    pRows[255] = 233;
    return XERR_NONE;
}
