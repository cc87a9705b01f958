// Kaleidoscope's settings, constant block and coordinate table: pure functions (no GL).
//
// The picture is filled with mirrored copies of one equilateral triangle of the working image,
// inscribed in the circle of the record's radius around its centre and turned by its angle.
// The coordinate table holds, for every texel of the working image, the position to sample:
//   texel (x, y) stands for the point (x + 0.5, y + 0.5) of the working image (pixels, row 0
//   first); its source point S is stored as two 15-bit numbers X = round(5 S.x) and
//   Y = round(5 S.y) (fifths of a pixel, held to 0..32767): R = bits 14..7 of X, G = bits 6..0
//   of X plus 128 when the texel is drawn with raised contrast, B = bits 14..7 of Y, A = bits
//   6..0 of Y.
//
// Geometry: the plane is cut into cells of A = trunc(1.5 r) rows (the triangle's height) by
// B = trunc(sqrt(3) A) columns (one and a half sides), measured along the triangle's side
// P0 -> P1 (u, from the foot of P2) and away from it (v). A cell holds a left half-triangle, an
// upright triangle, an inverted triangle and a right half-triangle, each mapped onto the image
// triangle by reflection, so that the copies meet edge to edge; the cells of odd u + v parity
// are mirrored top to bottom. The cell u = 0..B, v = 0..A holds the triangle itself in its right
// half, the cell left of it in its left half.
#pragma once

#include "gltoolkit/xglutility.h"

#define XKALEIDOSCOPE_DEFAULT_RADIUS 150
#define XKALEIDOSCOPE_DEFAULT_ANGLE 15
// The geometry is worked in 64-bit fixed point; radii and centres beyond these are held to
// them (a circle that large lies far outside any picture a framebuffer can hold).
#define XKALEIDOSCOPE_MAX_RADIUS (1L << 20)
#define XKALEIDOSCOPE_MAX_CENTRE (1L << 22)
// The largest source code (fifths of a pixel) the 15-bit encoding holds.
#define XKALEIDOSCOPE_MAX_CODE 32767L

// The parts of a cell.
#define XKALEIDOSCOPE_REGION_LEFT 0L
#define XKALEIDOSCOPE_REGION_UPRIGHT 1L
#define XKALEIDOSCOPE_REGION_INVERTED 2L
#define XKALEIDOSCOPE_REGION_RIGHT 3L

// The record the renderer works with, from the output description's ten settings (radius,
// centre x, centre y, type, angle, keep-size flag, a seventh value carried along) and the frame's
// size: the working image is the frame turned, width = frame height, height = frame width.
// When radius, centre and angle are all 0 the defaults apply: radius 150 around the middle
// (integer halves), type 0, angle 15. A null pEffectParam reads as ten zeros.
void XKaleidoscope_MakeParam(const int32_t* pEffectParam, long lFrameWidth, long lFrameHeight,
                             XEFFECT_KALEIDOSCOPE_PARAM* pOut);
// 1 when the two records make different tables: radius, centre, type, angle, width or height
// differ (the keep-size flag and the seventh value do not count).
long XKaleidoscope_TableDiffers(const XEFFECT_KALEIDOSCOPE_PARAM* a, const XEFFECT_KALEIDOSCOPE_PARAM* b);
// u_effectParam = (1 / width, 1 / height, z, w): the contrast pair (z, w) is (50/255, 255/205)
// for type 2 and (20/255, 255/235) for the others; u_imgSize = (width, height). A side of 0
// gives 0 for its reciprocal.
void XKaleidoscope_FillConstants(const XEFFECT_KALEIDOSCOPE_PARAM* p, _tag_XEffect_DefaultConstant* pOut);

// The triangle and the cell of a record (single precision, as the table builder sets them up).
typedef struct XKaleidoscopeGeometry {
    long lCellRows;      // A
    long lCellCols;      // B
    long lAngle;         // the angle taken modulo 120, 0..119
    float fCorner[3][2]; // P0, P1, P2
    long bDegenerate;    // 1 when the cell is empty (radius below 1): the table is the identity
} XKaleidoscopeGeometry;
void XKaleidoscope_GetGeometry(const XEFFECT_KALEIDOSCOPE_PARAM* p, XKaleidoscopeGeometry* pOut);

// Bytes of the table of a record (width x height x 4), or 0 when a side is below 1 or the
// product does not fit.
long XKaleidoscope_TableBytes(const XEFFECT_KALEIDOSCOPE_PARAM* p);
// Fills the width x height x 4 table (row pitch 4 x width, row 0 first) in 64-bit fixed point
// (15 fractional bits). 2 for a null argument or a side below 1, else 0.
XRESULT XKaleidoscope_BuildTable(const XEFFECT_KALEIDOSCOPE_PARAM* p, uint8_t* pTable);

// The encoding of one texel, and its decoding.
void XKaleidoscope_EncodeTexel(long lX, long lY, long bFlag, uint8_t* pTexel);
void XKaleidoscope_DecodeTexel(const uint8_t* pTexel, long* plX, long* plY, long* pbFlag);

// The plain form of the same geometry, in double precision and texel by texel: the source
// point of the point (px, py) of the working image, whether it is drawn with raised contrast,
// and the part of its cell (XKALEIDOSCOPE_REGION_*). The test oracle of the table builder.
void XKaleidoscope_ReferenceSource(const XEFFECT_KALEIDOSCOPE_PARAM* p, double px, double py, double* pSx,
                                   double* pSy, long* pbFlag, long* plRegion);
