// Deepquite's table: one row, the grey tone curve with its contrast step.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XDEEPQUITE_TABLE_ROWS 1
#define XDEEPQUITE_WORK_BYTES 768   // the clip table
XRESULT XDeepquite_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
