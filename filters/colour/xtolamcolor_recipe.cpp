// TolamColor's nine table rows.
#include "filters/colour/xtolamcolor_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Writes seven independent rows straight into the table: curve, two levels, three balance rows and
// contrast. None is composed with another here; the shader chains them. Rows 7 and 8 are not
// written.
XRESULT XTolamColor_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* row[XTOLAMCOLOR_TABLE_ROWS];
    for (long r = 0; r < XTOLAMCOLOR_TABLE_ROWS; r++) row[r] = pRows + r * XTABLE_ROW_SIZE;

    static const uint8_t cx[] = {0, 111, 255}, cy[] = {0, 141, 255};
    // The curve and colour-balance builders fail only without memory for their work buffers.
    if (XSundryUtil_MCreateCurveTable(cx, cy, 3, row[0]) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateLevelTable(0, 241, 0, 255, row[1], 1.0);
    XSundryUtil_MCreateLevelTable(0, 248, 0, 255, row[2], 0.8333333134651184);  // 5/6, single
    static const int white[3] = {0, 0, 1}, middle[3] = {49, 8, 0}, black[3] = {0, 0, 0};
    // One call fills rows 3, 4 and 5 from this pointer, so the next free row is 6.
    if (XSundryUtil_MCreateColorBalanceTable(white, middle, black, 1, row[3]) != 0) return XERR_NO_MEMORY;
    XSundryUtil_MCreateBrightnessContrastTable(11, 13, row[6]);
    return XERR_NONE;
}
