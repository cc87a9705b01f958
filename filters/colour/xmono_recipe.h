// Mono's table: three rows (red, green, blue), each read at the grey value: two stored curves
// through a shared tone curve and a colour balance.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XMONO_TABLE_ROWS 3
#define XMONO_WORK_BYTES 1536   // three curves and the three colour-balance rows
XRESULT XMono_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// The two stored 256-entry curves the rows start from.
extern const uint8_t g_XMono_StoredCurveA[256];
extern const uint8_t g_XMono_StoredCurveB[256];
