// Lomo2's table rows. Double precision throughout, one fused multiply-subtract; the contrast
// step in 32-bit integers with a shift that rounds toward minus infinity.
#include "filters/direct/xlomo2_recipe.h"

#include <math.h>
#include <stdint.h>

#include <cmath>

#include "gltoolkit/xsundryutil.h"

namespace {

// v >> 20 rounding toward minus infinity, also for negative v.
int32_t FloorShift20(int32_t v) { return v >= 0 ? (v >> 20) : -(int32_t)(((uint32_t)(-(int64_t)v) + 0xFFFFFu) >> 20); }

uint8_t BrightContrastEntry(int j) {
    const double x = (double)(255 - j) / 255;
    const double y = pow(x, 1.1368);
    const double v = pow(std::fma(-y, 255.0, 255.0) / 255, 1.0216) * 255;
    if (!(v == v)) return 0;
    const int32_t base = v >= 2147483647.0 ? INT32_MAX : (v <= -2147483648.0 ? INT32_MIN : (int32_t)v);
    if (base < 0) return 0;
    if (base > 255) return 255;
    const int32_t q = base > 128 ? (base - 128) * (255 - base) : (base - 128) * base;
    return (uint8_t)XTable_Clamp255((long)(base + FloorShift20(q * 314)));
}

}  // namespace

XRESULT XLomo2_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs0[2] = {0, 235}, ys0[2] = {0, 255};
    static const unsigned char xs1[2] = {15, 255}, ys1[2] = {0, 255};
    if (XSundryUtil_MCreateCurveTable(xs0, ys0, 2, pRows) != 0) return -1;
    if (XSundryUtil_MCreateCurveTable(xs1, ys1, 2, pRows + XTABLE_ROW_SIZE) != 0) return -1;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    for (int j = 0; j < 256; j++) row2[j] = BrightContrastEntry(j);
    return XERR_NONE;
}
