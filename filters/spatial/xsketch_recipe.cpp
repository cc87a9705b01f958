// Sketch's constant block and dodge table.
#include "filters/spatial/xsketch_recipe.h"

#include "filters/common/xprogramtablerender.h"

// Turns a frame size into texture-coordinate offsets, and precomputes the dodge division so the
// shader needs one lookup per pixel in place of a divide and clamp. The functions share no state
// and write to the caller's buffer.
void XSketch_FillConstants(long lWidth, long lHeight, int nRadius, _tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return;
    const float w = (float)lWidth, h = (float)lHeight;
    // Halving is in whole texels: 5 / 2 is 2.
    const float r = (float)nRadius, half = (float)(nRadius / 2);
    pOut->fEffectParam[0] = XProgramTable_Ratio(r, w, 0.0f);
    pOut->fEffectParam[1] = XProgramTable_Ratio(r, h, 0.0f);
    pOut->fEffectParam[2] = XProgramTable_Ratio(half, w, 0.0f);
    pOut->fEffectParam[3] = XProgramTable_Ratio(half, h, 0.0f);
    pOut->fImgSize[0] = w;
    pOut->fImgSize[1] = h;
}

XRESULT XSketch_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    for (int d = 0; d < XSKETCH_TABLE_ROWS; d++) {
        uint8_t* row = pRows + d * XTABLE_ROW_SIZE;
        // Row 0 borrows the divisor 255 to avoid dividing by zero.
        const float D = d >= 1 ? (float)d : 255.0f;
        row[0] = 255;  // a black pixel comes out white
        for (int c = 1; c < XTABLE_ROW_SIZE; c++) {
            // Grey 100 over blur 200 gives 127.5, stored as 127; from grey 200 upward that row
            // holds 255.
            const float v = ((float)c / D) * 255.0f;
            row[c] = v >= 255.0f ? 255 : (uint8_t)(long)v;
        }
    }
    return XERR_NONE;
}
