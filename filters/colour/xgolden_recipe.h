// Golden's tone table: seven curve rows (row 0 red, row 1 green, row 2 all three channels, rows 3
// to 5 red, green and blue, row 6 all three).
#pragma once
#include "filters/common/xcurverows.h"
#include "filters/common/xtablerecipe.h"

#define XGOLDEN_TABLE_ROWS 7

// The control points of the seven rows (Pravo13Modified's rows 0 to 6 are the same curves).
inline constexpr XCurvePoints<5> kXGoldenCurves[XGOLDEN_TABLE_ROWS] = {
    {2, {10, 255}, {0, 255}},
    {2, {8, 255}, {0, 255}},
    {5, {4, 70, 134, 185, 255}, {0, 54, 125, 207, 255}},
    {3, {0, 94, 169}, {16, 115, 251}},  // ends at x = 169: entries 169..255 hold 251
    {2, {28, 241}, {0, 247}},
    {4, {0, 143, 213, 255}, {0, 96, 135, 149}},
    {4, {6, 112, 181, 255}, {64, 169, 193, 221}},
};

XRESULT XGolden_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// Golden's tone-curve builder: the natural cubic spline through lCount points, with the
// arguments, rows and results of XSundryUtil_MCreateCurveTable (-1 for bad points or no memory).
long XGolden_MCreateGoldenTable(unsigned char* pXs, unsigned char* pYs, int lCount, unsigned char* pTable);
