// GlamonurLife's seven table rows.
#include "filters/colour/xglamonurlife_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Fills the seven rows that the shader's lookup function addresses by number: levels, white
// stretches, an identity row, then splines. The caller must supply room for all seven rows, and
// the row order must match the numbers in the shader.
XRESULT XGlamonurLife_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* row[XGLAMONURLIFE_TABLE_ROWS];
    for (long r = 0; r < XGLAMONURLIFE_TABLE_ROWS; r++) row[r] = pRows + r * XTABLE_ROW_SIZE;

    XSundryUtil_MCreateLevelTable(8, 236, 19, 213, row[0], 0.8333333134651184);   // 5/6, single
    for (long j = 0; j < 256; j++) {
        uint8_t w;
        // The quotient is 251 at j = 239. From 242 on the value is fixed at 255, since 243 would
        // give 256, which wraps to 0 in a byte.
        if (j <= 239) w = (uint8_t)(255 * j / 242);
        else if (j == 240) w = 252;
        else if (j == 241) w = 253;
        else w = 255;
        row[1][j] = w;
        row[2][j] = w;
        row[3][j] = (uint8_t)j;
    }
    static const uint8_t c4x[] = {0, 132, 255}, c4y[] = {0, 138, 255};
    static const uint8_t c5x[] = {16, 123, 248}, c5y[] = {0, 123, 255};
    static const uint8_t c6x[] = {8, 55, 93, 129, 220}, c6y[] = {44, 57, 89, 120, 230};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(c4x, c4y, 3, row[4]) != 0) return XERR_NO_MEMORY;
    // The count must equal the length of both point arrays. An error here leaves the earlier rows
    // written, so the result code decides whether pRows is usable.
    if (XSundryUtil_MCreateCurveTable(c5x, c5y, 3, row[5]) != 0) return XERR_NO_MEMORY;
    if (XSundryUtil_MCreateCurveTable(c6x, c6y, 5, row[6]) != 0) return XERR_NO_MEMORY;
    return XERR_NONE;
}
