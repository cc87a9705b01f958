// RiseinstagramModified's tone table: nine rows.
//   0, 1, 2  a gradient map from 0xD0BCA4 (position 0) to 0xCDD369 (position 255), red, green, blue
//   3, 4, 5  C1[C2[i]], C1[C3[i]], C1[C4[i]] (Riseinstagram's curves)
//   6        curve (0, 0), (126, 94), (255, 250)
//   7        brightness 0, contrast 10
//   8        zero (never read)
#pragma once
#include "filters/common/xtablerecipe.h"

#define XRISEINSTAGRAMMODIFIED_TABLE_ROWS 9
#define XRISEINSTAGRAMMODIFIED_WORK_BYTES 1024  // C1 to C4
XRESULT XRiseinstagramModified_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
