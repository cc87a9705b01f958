// FreshNew's six table rows.
#include <math.h>

#include "filters/colour/xfreshnew_recipe.h"

// The two integer lighten steps of rows 1 to 3.
static long FreshNew_L(long v, long s) {
    // The weights 153 and 102 sum to 255, not 256, so white drops a little: v = 255 with s = 241
    // gives (39015 + 240 * 102) >> 8 = 248.
    long r = (153 * v + ((s * v) >> 8) * 102) >> 8;
    return r > 255 ? 255 : r;
}

// Continues from the result of FreshNew_L; 248 becomes 213 * 178 + 77 * 248 = 57010, and >> 8
// gives 222, the last entry of row 1.
static long FreshNew_M(long u) {
    long r = (((220 * u) >> 8) * 178 + 77 * u) >> 8;
    return r > 255 ? 255 : r;
}

// Rows 4 and 5: half of the value blended with its square-root lift of strength k.
static uint8_t FreshNew_Lift(long j, long k) {
    float root = sqrtf((float)(255 * j));
    float lift = (float)k * (root - (float)j);
    // The lift is zero at j = 0 and j = 255 and positive between them. For j = 64 and k = 255, the
    // root is 127.75 and t about 127.5, cut to T = 127.
    double t = (double)j + (double)lift / 256.0;
    long T = (long)(t < 0.0 ? 0.0 : (t > 255.0 ? 255.0 : t));
    // For j = 64 this gives (8128 + 16256) / 256 = 95; 255 ends at 254 because the weights sum to
    // 255.
    return (uint8_t)XTable_Clamp255((127 * j + 128 * T) / 256);
}

XRESULT XFreshNew_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    uint8_t* row3 = pRows + 3 * XTABLE_ROW_SIZE;
    uint8_t* row4 = pRows + 4 * XTABLE_ROW_SIZE;
    uint8_t* row5 = pRows + 5 * XTABLE_ROW_SIZE;
    for (long j = 0; j < 256; j++) {
        // Both ends stay fixed while the middle rises: 128 comes out near 194.
        row0[j] = XTable_ToByte(255.0 * pow(1.0 - pow((255.0 - j) / 255.0, 2.23), 1.155));
        // An exponent above 1 darkens red's midtones slightly, and the one below 1 lightens
        // green's; blue enters its steps as plain j.
        long g1 = (long)(255.0 * pow(j / 255.0, 1.03092778));
        long g2 = (long)(255.0 * pow(j / 255.0, 0.970000029));
        row1[j] = (uint8_t)XTable_Clamp255(FreshNew_M(FreshNew_L(g1, 241)));
        row2[j] = (uint8_t)XTable_Clamp255(FreshNew_M(FreshNew_L(g2, 253)));
        row3[j] = (uint8_t)XTable_Clamp255(FreshNew_M(FreshNew_L(j, 255)));
        row4[j] = FreshNew_Lift(j, 255);
        row5[j] = FreshNew_Lift(j, 201);
    }
    return XERR_NONE;
}
