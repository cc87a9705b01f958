// Riseinstagram's tone table: nine rows.
//   0, 1, 2  red, green, blue: a curve pair and two level rows each (L1[Lk[C1[Ck[i]]]])
//   3        curve (0, 0), (126, 94), (255, 250)
//   4        brightness -4, contrast 5
//   5, 6, 7  a colour balance per channel, then the row 8 curve (only row 5 is read)
//   8        curve (0, 0), (138, 145), (255, 255)
// The four curves C1 to C4 are shared with RiseinstagramModified.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XRISEINSTAGRAM_TABLE_ROWS 9
// The work rows: C1 to C4 at 0, 256, 512, 768, then L1 to L4 at 1024 ... 1792.
#define XRISEINSTAGRAM_WORK_CURVES 0
#define XRISEINSTAGRAM_WORK_LEVELS 1024
#define XRISEINSTAGRAM_WORK_BYTES 2048
XRESULT XRiseinstagram_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// C1 to C4 into four rows of 256 bytes at pCurves; 0 or -1.
long XRiseinstagram_BuildCurves(uint8_t* pCurves);
