// ChromeYellow's table: six rows, three tone curves (rows 0 to 2) and three gamma levels
// (rows 3 to 5), composed through one another.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XCHROMEYELLOW_TABLE_ROWS 6
#define XCHROMEYELLOW_WORK_BYTES (XCHROMEYELLOW_TABLE_ROWS * XTABLE_ROW_SIZE)
XRESULT XChromeYellow_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
