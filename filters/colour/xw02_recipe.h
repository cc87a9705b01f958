// W02's table: one tone curve for every channel.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XW02_TABLE_ROWS 1
XRESULT XW02_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
