// Vivid's table: two levels stretches (row 0 for red and green, row 1 for blue).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XVIVID_TABLE_ROWS 2
// Row 0 stretches 20..207 onto 0..255, row 1 48..215 (integer arithmetic).
XRESULT XVivid_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
