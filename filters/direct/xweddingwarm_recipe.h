// WeddingWarm's table: two tone-curve rows, row 0 (0, 0), (77, 50), (197, 208), (255, 255) for
// the blurred picture and row 1 (0, 0), (140, 124), (255, 255) for the red channel.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XWEDDINGWARM_TABLE_ROWS 2
XRESULT XWeddingWarm_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
