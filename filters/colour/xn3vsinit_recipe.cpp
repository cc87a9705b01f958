// N3VsInit's table rows.
#include "filters/colour/xn3vsinit_recipe.h"
#include "filters/colour/xn3vscocam_recipe.h"
#include "filters/common/xcurverows.h"
#include "gltoolkit/xsundryutil.h"

namespace {

// C1 to C8 in build order; C4 is this filter's own.
const XCurvePoints<4> kCurves[8] = {
    {4, {0, 51, 143, 242}, {0, 44, 162, 255}},  // C1
    {4, {0, 95, 161, 250}, {0, 85, 165, 255}},  // C2
    {3, {8, 125, 255}, {0, 122, 255}},          // C3
    {4, {0, 51, 160, 255}, {0, 46, 175, 249}},  // C4'
    {3, {0, 120, 255}, {0, 132, 255}},          // C5
    {2, {0, 250}, {0, 255}},                    // C6
    {2, {0, 255}, {7, 255}},                    // C7
    {3, {0, 197, 255}, {0, 202, 255}},          // C8
};

}  // namespace

// The work buffer holds fourteen 256-byte rows, 14 * 256 = 3584 bytes: curves in rows 0 to 7,
// levels in 8 to 12, brightness in 13. An added step needs a row of its own and a larger
// XN3VSINIT_WORK_BYTES.
XRESULT XN3VsInit_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* C[8];
    // C receives where each curve's row lies in pWork; a failure here returns before pRows is
    // written.
    XRESULT res = XTable_BuildCurveRows(kCurves, 8, pWork, C);
    if (res != XERR_NONE) return res;
    uint8_t* L0 = pWork + 8 * XTABLE_ROW_SIZE;
    uint8_t* L1 = pWork + 9 * XTABLE_ROW_SIZE;
    uint8_t* L2 = pWork + 10 * XTABLE_ROW_SIZE;
    uint8_t* L3 = pWork + 11 * XTABLE_ROW_SIZE;
    uint8_t* L4 = pWork + 12 * XTABLE_ROW_SIZE;
    XN3vscocam_BuildLevels(L0, L1, L2, L3);
    XSundryUtil_MCreateLevelTable(0, 255, 10, 255, L4, 1.0);
    uint8_t* B = pWork + 13 * XTABLE_ROW_SIZE;
    XSundryUtil_MCreateBrightnessContrastTable(-5, 10, B);
    const uint8_t *C1 = C[0], *C2 = C[1], *C3 = C[2], *C4 = C[3], *C5 = C[4], *C6 = C[5], *C7 = C[6], *C8 = C[7];

    // Read each chain from the inside out. For red, j passes C5, the common C4, L1, L0 and the
    // blend, then C2 and C1; green has no curve between the blend and C1. Each result indexes the
    // next 256-entry row, so it must stay within 0 to 255.
    for (long j = 0; j < 256; j++) {
        pRows[0 * XTABLE_ROW_SIZE + j] = (uint8_t)XN3vscocam_OutRed(C1[C2[XN3vscocam_Blend(L0[L1[C4[C5[j]]]])]]);
        pRows[1 * XTABLE_ROW_SIZE + j] = (uint8_t)XN3vscocam_OutGreen(C1[XN3vscocam_Blend(L0[L2[C4[C6[j]]]])]);
        pRows[2 * XTABLE_ROW_SIZE + j] = (uint8_t)XN3vscocam_OutBlue(C1[C3[XN3vscocam_Blend(L0[L3[C4[C7[j]]]])]]);
        pRows[3 * XTABLE_ROW_SIZE + j] = B[L4[C8[j]]];
    }
    return XERR_NONE;
}
