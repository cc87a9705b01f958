// Lomography58's tone table: six rows. Rows 0 to 2 a colour balance (red, green, blue); rows 3 to
// 5 a curve followed by a second colour balance, per channel.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XLOMOGRAPHY58_TABLE_ROWS 6
// The work tables: the curve P at 0, the colour balance B (red, green, blue) at 256.
#define XLOMOGRAPHY58_WORK_CURVE 0
#define XLOMOGRAPHY58_WORK_BALANCE 256
#define XLOMOGRAPHY58_WORK_BYTES 1024
XRESULT XLomography58_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
