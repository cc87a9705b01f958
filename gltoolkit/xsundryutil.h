// Lookup-table builders: tone rows of 256 bytes (one output value per 8-bit input value) computed
// from a recipe, once, when a filter's renderer creates its GL resources.
//
// The values depend on the exact order and precision of the arithmetic; every builder is written
// operation by operation (single or double precision as each states, std::fma / std::fmaf where a
// step is fused, nothing else fused: the library is built with -ffp-contract=off). Do not move any
// of this arithmetic into a header: code compiled with other flags would fuse it.
//
// Tables of 768 bytes are three rows of 256: red at 0, green at 256, blue at 512.
// Converting a value to a byte means: NaN gives 0, below 0 gives 0, above 255 gives 255,
// otherwise the value truncated toward zero.
//
// None of the builders locks or keeps state; each writes only the caller's table (and nothing at
// all when it answers an error).
#pragma once

#include <stdint.h>

#include "platform/xtypes.h"

XEXTERN_C_BEGIN

// table[k] = 0 for k < 256, k - 256 for 256 <= k < 512, 255 for 512 <= k < 768: reading
// table[v + 256] clamps any v in -256..511 to a byte. A NULL table is ignored.
XEXPORT void XSundryUtil_CreateClipTable(unsigned char* pTable);

// Levels: i < inBlack gives outBlack, i >= inWhite gives outWhite, otherwise
// trunc(fma(pow((i - inBlack) / (inWhite - inBlack), gamma), outWhite - outBlack, outBlack))
// in double. outWhite may be below outBlack (an inverted ramp).
// Answers 0, or -1 for a NULL table.
XEXPORT long XSundryUtil_MCreateLevelTable(unsigned char inBlack, unsigned char inWhite,
                                           unsigned char outBlack, unsigned char outWhite,
                                           unsigned char* pTable, double dGamma);

// Tone curve: a natural cubic spline through lCount control points (pXs[k], pYs[k]), held flat
// outside them (table[x] = pYs[0] below pXs[0], pYs[lCount - 1] from pXs[lCount - 1] up).
// The xs must rise strictly. Answers 0, or -1 for fewer than two points, xs that do not rise,
// a NULL pointer or no memory (the table is then untouched).
XEXPORT long XSundryUtil_MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs,
                                           int lCount, unsigned char* pTable);

// Colour balance: each triple holds red, green, blue values in -100..100; the first moves each
// channel's white end, the second its middle, the third its black end. Mode 0 moves each
// channel on its own, mode 1 by the differences between the channels of each triple.
// pTable: 768 bytes. Answers 0; 2 for a NULL pointer, a mode above 1 or a value outside
// -100..100 (checked before anything is allocated or written); 4 for no memory.
XEXPORT long XSundryUtil_MCreateColorBalanceTable(const int pWhiteEnd[3], const int pMiddle[3],
                                                  const int pBlackEnd[3], unsigned int dwMode,
                                                  unsigned char* pTable);

// Brightness and contrast (a brightening or darkening power curve, then a contrast S-curve in
// 20-bit fixed point about 128). Answers 0, or -1 for a NULL table.
XEXPORT long XSundryUtil_MCreateBrightnessContrastTable(int lBrightness, int lContrast,
                                                        unsigned char* pTable);

// Bright colours: a brightening curve of strength lLevel. A level below 1 answers 0 and leaves
// the table as it is. Answers 0, or -1 for a NULL table.
XEXPORT long XSundryUtil_MCreateBrightColorsTable(int lLevel, unsigned char* pTable);

// Gradient map: lCount colours (0xRRGGBB in the low 24 bits) at rising positions; inputs between
// two positions get the integer interpolation of their colours, the last position its colour,
// inputs outside the positions keep the identity. pTable: 768 bytes.
// Answers 0, or -1 for a NULL pointer or a count below 1.
XEXPORT long XSundryUtil_MCreateGradientMapTable(const uint64_t* pColours,
                                                 const unsigned char* pPositions, int lCount,
                                                 unsigned char* pTable);

XEXTERN_C_END
