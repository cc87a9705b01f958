// GoldenTime's table: five rows (brightness and contrast; red, green and blue colour balance; a
// fifth row that stays zero and is never read).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XGOLDENTIME_TABLE_ROWS 5
#define XGOLDENTIME_WORK_BYTES 0
XRESULT XGoldenTime_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
