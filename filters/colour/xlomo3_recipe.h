// Lomo3's table: three rows (red, green, blue) chosen by the style mode: 0 a warm fixed-point
// curve set, 1 Lomo's contrast rows, 2 identity rows; any other mode takes the rows of mode 0.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XLOMO3_TABLE_ROWS 3
XRESULT XLomo3_BuildTableRowsForMode(int64_t lMode, uint8_t* pRows);
// The rows of mode 0, the renderer's mode unless SetProp is handed another.
XRESULT XLomo3_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
