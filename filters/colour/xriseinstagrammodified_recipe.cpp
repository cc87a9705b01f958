// RiseinstagramModified's nine rows.
#include "filters/colour/xriseinstagrammodified_recipe.h"

#include "filters/colour/xriseinstagram_recipe.h"
#include "gltoolkit/xsundryutil.h"

// Builds eight of the nine tone rows in three steps: a two-colour gradient map, three composed
// curves, then a single curve and a contrast row. pWork must hold four 256-byte rows, which
// XRiseinstagram_BuildCurves fills before the loop reads them. Row 8 is not written here.
XRESULT XRiseinstagramModified_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    static const uint64_t kColours[2] = {0xD0BCA4, 0xCDD369};
    static const unsigned char kPositions[2] = {0, 255};
    if (XSundryUtil_MCreateGradientMapTable(kColours, kPositions, 2, pRows) != 0) return -1;
    if (XRiseinstagram_BuildCurves(pWork) != 0) return -1;
    const uint8_t* C1 = pWork;
    for (int r = 0; r < 3; r++) {
        const uint8_t* Ck = pWork + (r + 1) * XTABLE_ROW_SIZE;
        uint8_t* row = pRows + (3 + r) * XTABLE_ROW_SIZE;
        // Ck runs first and C1 last, so the order matters: r = 0 reads C2 and writes row 3.
        for (int i = 0; i < 256; i++) row[i] = C1[Ck[i]];
    }
    static const unsigned char kXs[3] = {0, 126, 255}, kYs[3] = {0, 94, 250};
    if (XSundryUtil_MCreateCurveTable(kXs, kYs, 3, pRows + 6 * XTABLE_ROW_SIZE) != 0) return -1;
    if (XSundryUtil_MCreateBrightnessContrastTable(0, 10, pRows + 7 * XTABLE_ROW_SIZE) != 0) return -1;
    return XERR_NONE;
}
