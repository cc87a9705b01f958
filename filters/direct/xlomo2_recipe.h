// Lomo2's table: three rows of 256 bytes: row 0 a tone curve (0, 0)-(235, 255) for green, row 1 a
// tone curve (15, 0)-(255, 255) for every channel, row 2 a brightening power curve followed by a
// contrast S-curve (the brightness-and-contrast recipe at brightness 9 and contrast 5, its
// exponents and factor written as constants).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XLOMO2_TABLE_ROWS 3
// Answers 0, or -1 when a curve cannot be built (nothing is then made from the rows).
XRESULT XLomo2_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
