// T1VSCocam's table: eleven rows (four tone curves, three double levels rows, one output level
// and three colour-balance rows).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XT1VSCOCAM_TABLE_ROWS 11
// The colour-balance rows' work area: nine arrays of 256 integers.
#define XT1VSCOCAM_WORK_BYTES (9 * 256 * 4)

// One value through a levels step (in double), then through the fixed second step that maps
// below 14 to 45, above 251 to 250 and 14..251 onto 45..250 with gamma 1.5873015873015872.
uint8_t XT1VSCocam_Levels(uint8_t value, uint8_t inBlack, uint8_t inWhite, uint8_t outBlack, uint8_t outWhite,
                          double dGamma);
// A row through a first levels step, the fixed mix with a second curve, and XT1VSCocam_Levels
// with the second set; answers the last value written.
uint8_t XT1VSCocam_LevelsTable2(uint8_t inBlack1, uint8_t inWhite1, uint8_t outBlack1, uint8_t outWhite1,
                                double dGamma1, uint8_t* pTable, uint8_t inBlack2, uint8_t inWhite2,
                                uint8_t outBlack2, uint8_t outWhite2, double dGamma2);
// The three fixed colour-balance rows; pWork: XT1VSCOCAM_WORK_BYTES, cleared. 0, or 2 for a
// null pointer.
XRESULT XT1VSCocam_ColorBalanceRows(uint8_t* pRed, uint8_t* pGreen, uint8_t* pBlue, int32_t* pWork);

XRESULT XT1VSCocam_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
