// Gorgeous's table: five rows (a level row, a bright-colours row, then red, green and blue
// colour balance).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XGORGEOUS_TABLE_ROWS 5
#define XGORGEOUS_WORK_BYTES 0
XRESULT XGorgeous_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
