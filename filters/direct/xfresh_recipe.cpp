// Fresh's tables. Double precision; a value converted to a byte is clamped to 0..255 and
// truncated; entries truncate toward zero; the two fused steps are std::fma, nothing else fused.
#include "filters/direct/xfresh_recipe.h"

#include <math.h>
#include <stdint.h>

#include <cmath>

namespace {

// One entry as an RGBA texel: the 32-bit value's bytes from the lowest.
void PutEntry(uint8_t* pTexel, int32_t v) {
    // An entry above 255 needs more than one byte: 8115 (0x1FB3) is stored as 179, 31, 0, 0, and
    // 179 + 256 * 31 gives it back.
    const uint32_t u = (uint32_t)v;
    pTexel[0] = (uint8_t)(u & 0xFFu);
    pTexel[1] = (uint8_t)((u >> 8) & 0xFFu);
    pTexel[2] = (uint8_t)((u >> 16) & 0xFFu);
    pTexel[3] = (uint8_t)((u >> 24) & 0xFFu);
}

void BuildToneRows(uint8_t* t) {
    uint8_t* row[XFRESH_T1_ROWS];
    for (int r = 0; r < XFRESH_T1_ROWS; r++) row[r] = t + r * XTABLE_ROW_SIZE;
    for (int j = 0; j < 256; j++) {
        const double jd = (double)j;
        // The brightening curve of brightness 75 (contrast 0: no contrast step).
        const double y = pow((double)(255 - j) / 255, 2.23);
        // Both ends stay fixed: j = 0 gives y = 1 and v = 0, j = 255 gives y = 0 and v = 255.
        const double v = pow(std::fma(-y, 255.0, 255.0) / 255, 1.155) * 255;
        row[0][j] = XTable_ToByte(v);
        row[1][j] = XTable_ToByte(pow(jd / 255, 1.0309278350515465) * 255);
        row[2][j] = XTable_ToByte(pow(jd / 255, 0.97) * 255);
        row[3][j] = (uint8_t)j;
        // The quotient reaches 255 at j = 250 and 260 at j = 255, so the clamp has to come before
        // the cast, which would wrap 260 to 4.
        row[4][j] = (uint8_t)XTable_Clamp255((255L * j) / 250);
        row[5][j] = row[4][j];
        row[6][j] = (uint8_t)j;
        // j = 64 gives 160, but j = 0 gives 256, which fits a byte only through the clamp.
        row[7][j] = j < 128 ? XTable_ToByte(128 + pow(128 - jd, 2.0) / 128) : (uint8_t)j;
        row[8][j] = j < 128 ? XTable_ToByte(pow(jd, 2.0) / 128) : (uint8_t)j;
        row[9][j] = (uint8_t)(j < 255 - j ? j : 255 - j);
        row[10][j] = (uint8_t)(255 - j);
    }
}

void BuildTable2(uint8_t* t) {
    uint8_t* rowA = t;
    uint8_t* rowB = rowA + XFRESH_T2_WIDTH * XFRESH_TEXEL_BYTES;
    uint8_t* rowC = rowB + XFRESH_T2_WIDTH * XFRESH_TEXEL_BYTES;
    uint8_t* rowD = rowC + XFRESH_T2_WIDTH * XFRESH_TEXEL_BYTES;
    uint8_t* rowE = rowD + XFRESH_T2_WIDTH * XFRESH_TEXEL_BYTES;
    for (int k = 0; k < XFRESH_T2_WIDTH; k++) {
        const double kd = (double)k;
        const double s = kd * 0.0009765625;  // k / 1024
        const int o = k * XFRESH_TEXEL_BYTES;
        PutEntry(rowA + o, (int32_t)trunc(pow((kd + 56.32) / 1080.32, 2.4) * 1024));
        // At k = 0 the curve gives -56.32, truncated to -56; adding 60 stores 4, so no entry is
        // negative and the upper two bytes stay 0.
        PutEntry(rowB + o, (int32_t)trunc(std::fma(pow(s, 0.4166666666666667), 1080.32, -56.32)) + 60);
        PutEntry(rowC + o, (int32_t)trunc(pow(s, 0.3333333333333333) * 1024));
        // Runs from 141 at k = 0 to 8115 at k = 1024. The fused step rounds once; a second
        // rounding could cross an integer and change the truncated entry.
        PutEntry(rowD + o, (int32_t)trunc(std::fma(kd, 7.787, 141.24)));
        PutEntry(rowE + o, (int32_t)trunc(pow(s, 3.0) * 1024));
    }
}

void BuildTable3(uint8_t* t) {
    for (int j = 0; j < 2048; j++) {
        const double q = (double)(j - 1024) / 7.787;
        const double v = q - 18.138;
        // Truncation comes before the offset: j = 0 gives -149.64, then -149, then 51, whereas
        // adding 200 first would give 50.
        PutEntry(t + j * XFRESH_TEXEL_BYTES, (int32_t)trunc(v) + 200);
    }
    // Index 2048 repeats the value of j = 2047, which is 313; a zero entry then fills the row.
    PutEntry(t + 2048 * XFRESH_TEXEL_BYTES, 313);
    PutEntry(t + 2049 * XFRESH_TEXEL_BYTES, 0);
}

void BuildTable4(uint8_t* t) {
    // The entries run from 8 at j = 0 through 128 at the neutral j = 200 to 248 at j = 399.
    for (int32_t j = 0; j < XFRESH_T4_WIDTH; j++)
        PutEntry(t + j * XFRESH_TEXEL_BYTES, (8000 - 40 * j) / 100 + j - 72);  // C++ division truncates
}

}  // namespace

XRESULT XFresh_BuildTables(uint8_t* pWork) {
    if (pWork == nullptr) return XERR_INVALID_PARAM;
    BuildToneRows(pWork + XFRESH_T1_OFFSET);
    BuildTable2(pWork + XFRESH_T2_OFFSET);
    BuildTable3(pWork + XFRESH_T3_OFFSET);
    BuildTable4(pWork + XFRESH_T4_OFFSET);
    return XERR_NONE;
}
