// Golden's tone table: seven curve rows (row 0 red, row 1 green, row 2 all three channels, rows 3
// to 5 red, green and blue, row 6 all three).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XGOLDEN_TABLE_ROWS 7
XRESULT XGolden_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// Golden's tone-curve builder: the natural cubic spline through lCount points, with the
// arguments, rows and results of XSundryUtil_MCreateCurveTable (-1 for bad points or no memory).
long XGolden_MCreateGoldenTable(unsigned char* pXs, unsigned char* pYs, int lCount, unsigned char* pTable);
