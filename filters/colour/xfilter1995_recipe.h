// Filter1995's table: three rows, the colour-balance rows of red, green and blue each looked up
// through a light level stretch.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XFILTER1995_TABLE_ROWS 3
// Work: the three colour-balance rows (768 bytes), then the level row.
#define XFILTER1995_WORK_BYTES 1024
XRESULT XFilter1995_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
