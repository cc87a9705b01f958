// Lookup-table recipes of the program-and-table filters.
//
// A recipe computes a filter's table rows on the processor: rows of 256 bytes, row 0 first,
// entry k of a row holding the output for input value k. It is a pure function (no GL, no
// allocation of its own) so that tests can call it directly: the template hands it the zeroed
// table memory and, when the filter asks for one, a zeroed work buffer for its intermediate
// tables, and frees both afterwards.
#pragma once

#include "platform/xtypes.h"

// pRows: lRows x 256 bytes; pWork: the filter's work bytes (null when it asks for none).
// Answers 0, or a result code (4 when a builder had no memory) that makes creation fail.
typedef XRESULT (*PFN_XBuildTableRows)(uint8_t* pRows, uint8_t* pWork);

#define XTABLE_ROW_SIZE 256

class CXGLTexture;
// Gives texture the lRows x 256 grey table held in pRows, sampled nearest (the texture keeps its
// own copy of the bytes); the texture's Init result.
XRESULT XTable_InitRowsTexture(CXGLTexture* pTexture, uint8_t* pRows, long lRows);

// Clamps a value to 0..255 (the tables store bytes).
static inline long XTable_Clamp255(long v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// A double converted to a byte: below 0 gives 0, above 255 gives 255, otherwise truncated
// (NaN gives 0).
static inline uint8_t XTable_ToByte(double v) {
    if (!(v > 0.0)) return 0;
    if (v > 255.0) return 255;
    return (uint8_t)(long)v;
}
