// Riseinstagram's nine rows.
#include "filters/colour/xriseinstagram_recipe.h"

#include "gltoolkit/xsundryutil.h"

namespace {
// Control points of a tone curve as parallel arrays. Only the first count entries are meant; a
// shorter list leaves the rest zero, so count must match the points given.
struct RiseCurve {
    int count;
    unsigned char xs[5];
    unsigned char ys[5];
};
const RiseCurve kRiseCurves[4] = {
    {4, {9, 80, 180, 255}, {0, 51, 182, 255}},             // C1
    {5, {0, 60, 114, 171, 255}, {6, 68, 135, 187, 255}},   // C2
    {4, {0, 54, 129, 255}, {0, 50, 139, 255}},             // C3
    {4, {0, 126, 190, 247}, {36, 146, 191, 255}},          // C4
};
struct RiseLevel {
    unsigned char inBlack, inWhite, outBlack, outWhite;
    float gamma;  // a single-precision constant, widened to double for the builder
};
const RiseLevel kRiseLevels[4] = {
    {12, 255, 5, 247, 0.970873833f},  // L1
    {0, 255, 8, 252, 0.917431176f},   // L2
    {8, 255, 0, 252, 0.806451619f},   // L3
    {0, 255, 10, 248, 0.952381015f},  // L4
};
const RiseCurve kRow3 = {3, {0, 126, 255}, {0, 94, 250}};
const RiseCurve kRow8 = {3, {0, 138, 255}, {0, 145, 255}};

// The curve is taken by value, so the builder gets writable arrays while the constant tables stay
// untouched.
long Curve(RiseCurve c, uint8_t* pRow) { return XSundryUtil_MCreateCurveTable(c.xs, c.ys, c.count, pRow); }
}  // namespace

long XRiseinstagram_BuildCurves(uint8_t* pCurves) {
    if (!pCurves) return -1;
    // Stops at the first curve that fails; rows already written stay in the buffer, so its
    // contents count only when 0 is returned.
    for (int k = 0; k < 4; k++)
        if (Curve(kRiseCurves[k], pCurves + k * XTABLE_ROW_SIZE) != 0) return -1;
    return 0;
}

// The work buffer must hold XRISEINSTAGRAM_WORK_BYTES, since the curves and levels are built there
// first and only their combination reaches the output rows.
XRESULT XRiseinstagram_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* C = pWork + XRISEINSTAGRAM_WORK_CURVES;
    uint8_t* L = pWork + XRISEINSTAGRAM_WORK_LEVELS;
    if (XRiseinstagram_BuildCurves(C) != 0) return -1;
    for (int k = 0; k < 4; k++) {
        const RiseLevel& l = kRiseLevels[k];
        if (XSundryUtil_MCreateLevelTable(l.inBlack, l.inWhite, l.outBlack, l.outWhite, L + k * XTABLE_ROW_SIZE,
                                          (double)l.gamma) != 0)
            return -1;
    }
    const uint8_t* C1 = C;
    const uint8_t* L1 = L;
    // Rows 0 to 2: L1[Lk[C1[Ck[i]]]] with k = 2, 3, 4.
    for (int r = 0; r < 3; r++) {
        // r + 1 skips C1 and L1, which are shared by the three channels: red uses C2 and L2, green
        // C3 and L3, blue C4 and L4.
        const uint8_t* Ck = C + (r + 1) * XTABLE_ROW_SIZE;
        const uint8_t* Lk = L + (r + 1) * XTABLE_ROW_SIZE;
        uint8_t* row = pRows + r * XTABLE_ROW_SIZE;
        for (int i = 0; i < 256; i++) row[i] = L1[Lk[C1[Ck[i]]]];
    }
    if (Curve(kRow3, pRows + 3 * XTABLE_ROW_SIZE) != 0) return -1;
    if (XSundryUtil_MCreateBrightnessContrastTable(-4, 5, pRows + 4 * XTABLE_ROW_SIZE) != 0) return -1;
    // Row 8 is built ahead of rows 5 to 7 because they are passed through it below.
    uint8_t* C6 = pRows + 8 * XTABLE_ROW_SIZE;
    if (Curve(kRow8, C6) != 0) return -1;
    static const int kWhite[3] = {2, -2, 0}, kMiddle[3] = {11, 3, -5}, kBlack[3] = {-4, 5, 6};
    uint8_t* K = pRows + 5 * XTABLE_ROW_SIZE;  // rows 5 to 7: the balance, then through C6
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 0, K);
    // Here the builder's own code is passed on, unlike the plain -1 of the steps above.
    if (res != 0) return res;
    // Working in place is sound: each entry is read once before it is replaced, and row 8 lies
    // just past the range, so the curve itself does not change during the loop.
    for (int i = 0; i < 3 * XTABLE_ROW_SIZE; i++) K[i] = C6[K[i]];
    return XERR_NONE;
}
