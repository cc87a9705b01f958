// Momento's five table rows.
#include "filters/direct/xmomento_recipe.h"

#include <math.h>

#include "gltoolkit/xsundryutil.h"

XRESULT XMomento_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    uint8_t* row3 = pRows + 3 * XTABLE_ROW_SIZE;
    uint8_t* row4 = pRows + 4 * XTABLE_ROW_SIZE;
    // Rows 0 to 2: one power curve per channel, in double.
    for (int i = 0; i < 256; i++) {
        const double x = i / 255.0;
        row0[i] = XTable_ToByte(pow(x, 0.985) * 255.0);
        row1[i] = XTable_ToByte(pow(x, 1.0471204188481675) * 255.0);
        row2[i] = XTable_ToByte(pow(x, 0.955) * 255.0);
    }
    // Row 3: the levels the soft-light step reads.
    XSundryUtil_MCreateLevelTable(0, 178, 22, 144, row3, 0.43668124079704285);
    // Row 4: the natural cubic spline through (0, 0), (110, 155), (213, 240), flat at 240 from 213.
    static const unsigned char xs[3] = {0, 110, 213};
    static const unsigned char ys[3] = {0, 155, 240};
    return (XRESULT)XSundryUtil_MCreateCurveTable(xs, ys, 3, row4);
}
