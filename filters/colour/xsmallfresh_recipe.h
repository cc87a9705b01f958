// SmallFresh's table: three rows, row c = Lv(B(C3(Cc(j)))) for red, green and blue, with the
// tone curves C0 = curve((0, 0), (142, 127), (255, 255)), C1 = curve((0, 0), (164, 161),
// (255, 255)), C2 = curve((0, 0), (156, 159), (255, 255)), C3 = curve((0, 0), (120, 127),
// (255, 255)), B = brightness-contrast (0, 30) and Lv = level(57, 255, 0, 255, 0.7936508...).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XSMALLFRESH_TABLE_ROWS 3
#define XSMALLFRESH_WORK_BYTES (6 * XTABLE_ROW_SIZE)
#define XSMALLFRESH_LEVEL_GAMMA 0.7936508059501648
XRESULT XSmallFresh_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
