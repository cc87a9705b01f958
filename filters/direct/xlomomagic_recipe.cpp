// Lomomagic's three table rows: cubic segments in 20-bit fixed point (signed 64-bit values,
// arithmetic shifts), every stage clipped to 0..255 through the clip table.
#include "filters/direct/xlomomagic_recipe.h"

#include <stdint.h>

#include "gltoolkit/xsundryutil.h"

namespace {

// Computes Lomomagic's red, green and blue lookup rows with integer arithmetic. Red and green
// inputs are first stretched, blue enters as it is; each channel then has its own piecewise cubic,
// and all three share StageLast. Clip looks values up in a table that must be filled before the
// first stage runs. It also limits the index to 0..767, so values below -256 or above 511 still
// give 0 or 255.
struct Clip {
    const uint8_t* t;  // XSundryUtil_CreateClipTable: t[v + 256] is v clamped to 0..255
    int64_t operator()(int64_t v) const {
        int64_t i = v + 256;
        if (i < 0) i = 0;
        if (i > 767) i = 767;
        return t[i];
    }
};

int64_t Cube(int64_t d) { return d * d * d; }

// In each piece d is the distance from the piece's first input, and the constant term is the
// output there times 2^20: 142606336 is 136 << 20, so a = 144 gives 136. The other stages are
// built alike.
int64_t StageRed(const Clip& clip, int64_t a) {
    if (a <= 29) return 0;
    if (a <= 143) {
        int64_t d = a - 30;
        return clip((7 * Cube(d) + 1151181 * d) >> 20);
    }
    if (a <= 201) {
        int64_t d = a - 144;
        return clip((142606336 + 1450434 * d + 2625 * d * d - 62 * Cube(d)) >> 20);
    }
    int64_t d = a - 202;
    return clip((223346688 + 1123105 * d - 8268 * d * d + 52 * Cube(d)) >> 20);
}

int64_t StageGreen(const Clip& clip, int64_t b) {
    if (b <= 127) return clip((844436 * b + 11 * Cube(b)) >> 20);
    if (b <= 199) {
        int64_t d = b - 128;
        return clip((133169152 + 1432279 * d + 4592 * d * d - 70 * Cube(d)) >> 20);
    }
    int64_t d = b - 200;
    return clip((233832448 + 999082 * d - 10609 * d * d + 64 * Cube(d)) >> 20);
}

int64_t StageBlue(const Clip& clip, int64_t i) {
    if (i <= 24) return clip((1823955 * i - 166 * Cube(i)) >> 20);
    if (i <= 142) {
        int64_t d = i - 25;
        return clip((42991616 + 1511081 * d - 12514 * d * d + 52 * Cube(d)) >> 20);
    }
    int64_t d = i - 143;
    // The clip matters at the top: i = 255 gives 256 before it and 255 after.
    return clip((133169152 + 747250 * d + 6041 * d * d - 17 * Cube(d)) >> 20);
}

int64_t StageLast(const Clip& clip, int64_t x) {
    if (x <= 30) return clip((550193 * x + 131 * Cube(x)) >> 20);
    if (x <= 102) {
        int64_t d = x - 31;
        return clip((20971520 + 929115 * d + 12223 * d * d - 79 * Cube(d)) >> 20);
    }
    int64_t d = x - 103;
    return clip((121634816 + 1455993 * d - 4905 * d * d + 10 * Cube(d)) >> 20);
}

}  // namespace

XRESULT XLomomagic_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (pRows == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    // The clip table occupies pWork while the rows are written, so the two buffers must not
    // overlap.
    XSundryUtil_CreateClipTable(pWork);
    const Clip clip = {pWork};
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    for (int64_t i = 0; i < 256; i++) {
        // Inputs up to 18 give a negative value and clip to 0, 19 gives 1, and 255 gives 255.
        // Green's line does the same with 12 and 13.
        const int64_t a = clip((276 * i - 4978) >> 8);
        const int64_t b = clip((269 * i - 3237) >> 8);
        // For i = 255, a is 255, StageRed keeps 255 and StageLast lowers it to 252.
        row0[i] = (uint8_t)StageLast(clip, StageRed(clip, a));
        row1[i] = (uint8_t)StageLast(clip, StageGreen(clip, b));
        row2[i] = (uint8_t)StageLast(clip, StageBlue(clip, i));
    }
    return XERR_NONE;
}
