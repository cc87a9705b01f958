// Gourmet's automatic levels: pure arithmetic, no GL, no threads.
//
// Per frame: a small copy of the frame (its size from XGourmet_ReadBackSize) is counted into red,
// green and blue histograms (eight bands of rows, XGourmet_CountBand each); each channel's low
// and high level are the mean levels of its darkest 0.1 % and brightest 0.5 %
// (XGourmet_AvgLimLevel); a common low level over the three channels together
// (XGourmet_LimLevel) replaces the three lows when one of them lies more than 25 from it
// (XGourmet_ChooseLows); each channel's row of the 256 x 3 table stretches low..high to 0..255 in
// 10-bit fixed point (XGourmet_StretchRow).
#pragma once

#include "platform/xtypes.h"

#define XGOURMET_BANDS 8
#define XGOURMET_TABLE_ROWS 3
#define XGOURMET_HIGH_FRACTION 0.005
// The single-precision value of 0.001, held in double.
#define XGOURMET_LOW_FRACTION 0.0010000000149011613
#define XGOURMET_LOW_SPREAD 25

// The read-back size for an output of w x h: at most 360 on the short side or 640 on the long
// side when both sides are larger; otherwise the output size.
__tag_XSize XGourmet_ReadBackSize(long w, long h);

// Counts band `index` of `bands` bands of rows of the image (rows per band (height + bands - 1)
// / bands) into the three histograms (added to what they hold). Formats 0x4000 (R, G, B, A),
// 0x4001 (B, G, R, A) and 0x3001 (B, G, R); any other format, a missing plane, a short row
// pitch or a bad band counts nothing.
void XGourmet_CountBand(const __tag_XBITMAP* pImage, int bands, int index, uint32_t* pRed, uint32_t* pGreen,
                        uint32_t* pBlue);

// Mean levels of the brightest highFraction and the darkest lowFraction of one histogram.
void XGourmet_AvgLimLevel(const int* pHist, double highFraction, uint8_t* pHigh, double lowFraction, uint8_t* pLow);
// Levels over the three histograms together: one more than the first level from the bottom, one
// less than the first from the top, at which the running count passes 3 N times the fraction.
void XGourmet_LimLevel(const int* pHist0, const int* pHist1, const int* pHist2, double highFraction,
                       uint8_t* pHigh, double lowFraction, uint8_t* pLow);
// The three lows stand when each lies within 25 of the common low; otherwise all become it.
void XGourmet_ChooseLows(uint8_t* pLows, uint8_t commonLow);
// One 256-entry row stretching low..high to 0..255; a channel whose high is not above its low
// (a flat picture) gets the identity row.
void XGourmet_StretchRow(uint8_t low, uint8_t high, uint8_t* pRow);
// The whole table from the 768 summed counters (red, green, blue): the rows into pTable (768
// bytes); the measured lows, the highs and the chosen lows into the three-byte arrays pLows,
// pHighs and pChosenLows (each may be null).
void XGourmet_BuildTable(const int* pSums, uint8_t* pTable, uint8_t* pLows, uint8_t* pHighs, uint8_t* pChosenLows);
