// Coolchildren's table: seven rows (red, green and blue input curves, red, green and blue
// lighten-and-contrast rows, and a level row for every channel).
#pragma once
#include "filters/common/xtablerecipe.h"

#define XCOOLCHILDREN_TABLE_ROWS 7
#define XCOOLCHILDREN_WORK_BYTES 10240
XRESULT XCoolchildren_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// The work tables the rows are composed from (each 256 bytes, at these offsets of the work
// buffer); tests read them.
#define XCOOLCHILDREN_WORK_CURVE 0        // v: input spline through (0,0), (64,107), (255,255)
#define XCOOLCHILDREN_WORK_T1 256         // x - x*x/256
#define XCOOLCHILDREN_WORK_T2 512         // sqrt(255 x) - x
#define XCOOLCHILDREN_WORK_BC 768         // brightness -18, contrast 20
#define XCOOLCHILDREN_WORK_LEVEL 1024     // level row W
