// JovT02's table: three rows (two composed curves for red, one curve for green and blue, and a
// final curve for every channel).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XJOVT02_TABLE_ROWS 3
// Work: the curves P and Q, 256 bytes each.
#define XJOVT02_WORK_BYTES 512
XRESULT XJovT02_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
