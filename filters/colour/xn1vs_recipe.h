// N1Vs's table: six rows (red, green, blue before the hue-range step; red, green, blue after
// it), each a composition of levels, curves, a doubled-value blend and colour balance.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XN1VS_TABLE_ROWS 6
#define XN1VS_WORK_BYTES 3840   // seven curves, five levels, three colour-balance rows
XRESULT XN1Vs_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// A 33 percent blend of v with its doubled value: (67 v + 33 min(2 v, 255)) / 100.
static inline long XN1Vs_Blend(long v) { return (67 * v + 33 * (2 * v < 255 ? 2 * v : 255)) / 100; }
