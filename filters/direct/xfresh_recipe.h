// Fresh's tables, computed into one work buffer: first the 11 grey tone rows of table 1
// (256 bytes each), then the entries of table 2 (rows A to E, 1025 each), table 3 (row F, 2050)
// and table 4 (row G, 400), each entry a 32-bit integer in memory order as an RGBA texel:
// R = bits 0-7, G = bits 8-15, B = bits 16-23, A = bits 24-31 (every entry lies in 0..65535, so
// B and A are 0 and the shader rebuilds entry / 255 as R + 256 G).
//
// Table 1 (j = 0..255): row 0 the brightening curve of brightness 75 (exponents 2.23 and 1.155,
// no contrast step); row 1 pow(j/255, 1.0309278350515465); row 2 pow(j/255, 0.97); rows 3 and 6
// the identity; rows 4 and 5 min(255, 255 j / 250); rows 7 to 10 (not read by the text): a
// lifted square and a square below 128 (identity above), min(j, 255 - j) and 255 - j.
// Table 2 (k = 0..1024, a 0..1024 scale): A the sRGB decoding curve, B the encoding curve
// raised by 60, C the cube root, D the linear part of the Lab function, E the cube.
// Table 3: the inverse of the Lab function's linear part, raised by 200; table 4: about
// 0.6 (j - 200) + 128, the chroma scale.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XFRESH_T1_ROWS 11
#define XFRESH_T2_WIDTH 1025
#define XFRESH_T2_ROWS 5
#define XFRESH_T3_WIDTH 2050
#define XFRESH_T4_WIDTH 400
#define XFRESH_TEXEL_BYTES 4

#define XFRESH_T1_BYTES (XFRESH_T1_ROWS * XTABLE_ROW_SIZE)
#define XFRESH_T2_BYTES (XFRESH_T2_WIDTH * XFRESH_T2_ROWS * XFRESH_TEXEL_BYTES)
#define XFRESH_T3_BYTES (XFRESH_T3_WIDTH * XFRESH_TEXEL_BYTES)
#define XFRESH_T4_BYTES (XFRESH_T4_WIDTH * XFRESH_TEXEL_BYTES)
// Offsets of the four tables in the work buffer, and its size.
#define XFRESH_T1_OFFSET 0
#define XFRESH_T2_OFFSET (XFRESH_T1_OFFSET + XFRESH_T1_BYTES)
#define XFRESH_T3_OFFSET (XFRESH_T2_OFFSET + XFRESH_T2_BYTES)
#define XFRESH_T4_OFFSET (XFRESH_T3_OFFSET + XFRESH_T3_BYTES)
#define XFRESH_WORK_BYTES (XFRESH_T4_OFFSET + XFRESH_T4_BYTES)

// Fills the work buffer of XFRESH_WORK_BYTES bytes (zeroed by the caller); 0, or 2 for null.
XRESULT XFresh_BuildTables(uint8_t* pWork);
