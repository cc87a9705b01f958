// GlamonurLife's table: seven rows (a level row, two white-point stretches, the identity and
// three tone curves).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XGLAMONURLIFE_TABLE_ROWS 7
XRESULT XGlamonurLife_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
