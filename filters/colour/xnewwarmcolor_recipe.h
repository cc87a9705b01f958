// The NewWarmColor rows, shared by NewWarmColor, NewWarmColorModified (four rows: a brightening
// power curve for every channel, then one gamma row each for red, green and blue) and
// NewWarmColorModified2 (the same rows as work rows, composed with a colour balance, plus a
// contrast row).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XNEWWARMCOLOR_TABLE_ROWS 4
// Row 0: the brightness curve of brightness 37 without contrast, exponents 1 + 37 * 0.76 / 50
// and 1.0888; rows 1 to 3: trunc(pow(k / 255, e) * 255) with these exponents.
#define XNEWWARMCOLOR_ROW1_GAMMA 1.0569832402234636
#define XNEWWARMCOLOR_ROW2_GAMMA 0.895
#define XNEWWARMCOLOR_ROW3_GAMMA 1.1173184357541899
XRESULT XNewWarmColor_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// NewWarmColorModified2: row 0 = CBr(W1(W0(j))), row 1 = CBg(W2(W0(j))), row 2 = CBb(W3(W0(j)))
// with W0..W3 the NewWarmColor rows and CB the colour balance (0, 0, 0; 0, -30, -20; 0, 0, 0;
// mode 1); row 3 the brightness-contrast row bc(0, 50); row 4 stays zero.
#define XNEWWARMCOLORMODIFIED2_TABLE_ROWS 5
#define XNEWWARMCOLORMODIFIED2_WORK_BYTES ((XNEWWARMCOLOR_TABLE_ROWS + 3) * XTABLE_ROW_SIZE)
XRESULT XNewWarmColorModified2_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
