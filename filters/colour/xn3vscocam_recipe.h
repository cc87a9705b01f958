// N3vscocam's table: three rows (red, green, blue), each a long composition of curves, levels,
// a brightness row, a rounded doubled-value blend and an output step per channel. N3VsInit
// composes its rows from the same pieces.
#pragma once
#include "filters/common/xtablerecipe.h"

#define XN3VSCOCAM_TABLE_ROWS 3
#define XN3VSCOCAM_WORK_BYTES 3072   // seven curves, four levels, the brightness row
XRESULT XN3vscocam_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// A rounded 30 percent blend of v with its doubled value.
static inline long XN3vscocam_Blend(long v) {
    long d = (255 * v) >> 7;
    return (70 * v + 30 * (d < 255 ? d : 255) + 50) / 100;
}
// The output steps of the red, green and blue rows.
static inline long XN3vscocam_OutRed(long v) { return (89 * v + (v >= 16 ? 11 * (v - 16) : 0) + 50) / 100; }
static inline long XN3vscocam_OutGreen(long v) { return (89 * v + (v >= 137 ? 11 * (v - 137) : 0) + 50) / 100; }
static inline long XN3vscocam_OutBlue(long v) { return (89 * v + 50) / 100; }

// The four level rows L0..L3 both filters share, into four rows of 256 bytes.
void XN3vscocam_BuildLevels(uint8_t* pL0, uint8_t* pL1, uint8_t* pL2, uint8_t* pL3);
