// Newfashion's table: one tone-curve row through (0, 0), (210, 235), (255, 255).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XNEWFASHION_TABLE_ROWS 1
#define XNEWFASHION_WORK_BYTES 0
XRESULT XNewfashion_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
