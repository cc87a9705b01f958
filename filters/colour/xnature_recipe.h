// Nature's table: four rows (a brightness-and-contrast row read by every channel last; a
// gamma row each for red, green and blue).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XNATURE_TABLE_ROWS 4
#define XNATURE_WORK_BYTES 0
XRESULT XNature_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
