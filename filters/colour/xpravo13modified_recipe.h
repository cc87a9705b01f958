// Pravo13Modified's table (also Pravo13ModifiedDark's): nine rows of 256 in one block, rows 0 to
// 6 tone curves, row 7 a level row, row 8 zero (nothing reads it).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XPRAVO13MODIFIED_TABLE_ROWS 9
// The layer image both filters load from the resource directory as their second texture.
#define XPRAVO13MODIFIED_LAYER_FILE "GoldenOnlylayer_480x480.data"

// The rows in their order; the first curve that fails ends the build (the curve builder fails
// only without memory for its work buffer: 4).
XRESULT XPravo13Modified_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
