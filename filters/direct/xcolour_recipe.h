// Colour's table: one row mapping 0..255 linearly onto 0..233 (the output level).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XCOLOUR_TABLE_ROWS 1
XRESULT XColour_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
