// Momento's table: five rows (red, green and blue power curves, the levels row of the soft
// light, and the closing tone curve).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XMOMENTO_TABLE_ROWS 5
// Its tone curve's inner second derivative, in single precision.
#define XMOMENTO_CURVE_INNER_M (-0.008223213255405426f)
XRESULT XMomento_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
