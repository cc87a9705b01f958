// T01Modified's table: seven rows. Row 0 is a tone curve for every channel; row 1 the red curve
// Cd(Cc(Cb(j))); rows 2 and 3 the green and blue curve Cd(Cc(j)); rows 4 to 6 a colour balance
// (white end 4, 0, -9; middle -11, 5, 12; black end 0; mode 1), red, green and blue.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XT01MODIFIED_TABLE_ROWS 7
#define XT01MODIFIED_WORK_BYTES (3 * XTABLE_ROW_SIZE)
XRESULT XT01Modified_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
