// CPU reference conversions and geometry for the tests (never linked into the library).
//
// Colour: memory camera frames to R,G,B,A bytes, computed in double precision from the
// conversion formulas (not from the shader texts):
// - NV21: full-range luma; chroma pairs V,U; r = y + 1.370705 v, g = y - 0.337633 u - 0.698001 v,
//   b = y + 1.732446 u with u, v centred on 0.5; each clamped to 0..1.
// - NV12: video-range luma y = (Y/255 - 0.0627) * 1.164; chroma pairs U,V centred on 0.5017;
//   r = y + 1.596 v, g = y - 0.392 u - 0.813 v, b = y + 2.017 u (clamped only by the 8-bit store).
// - BGRA: bytes B,G,R,A become R,G,B,A.
// Chroma is taken from the nearest chroma sample (x/2, y/2); the GPU filters it linearly, so
// compare chroma only inside areas where it is constant.
//
// Geometry: where a drawing pass samples its source for an output position, for a turn code and
// a device angle, written as maps of the unit square (x to the right, y upwards, both 0..1).
#pragma once

#include <stdint.h>
#include <vector>

namespace vyrref {

// One pixel. Returns R,G,B in out[0..2].
void NV21Pixel(uint8_t Y, uint8_t V, uint8_t U, uint8_t out[3]);
void NV12Pixel(uint8_t Y, uint8_t U, uint8_t V, uint8_t out[3]);

// Whole frames: packed rows, luma plane of w x h bytes followed by (w/2) x (h/2) chroma pairs
// (none for a frame of one row or one column, whose chroma is neutral: 128, 128).
// rgba receives w x h x 4 bytes, row 0 of the frame first; alpha is 255.
void ConvertNV21(const uint8_t* frame, int w, int h, uint8_t* rgba);
void ConvertNV12(const uint8_t* frame, int w, int h, uint8_t* rgba);
// Packed B,G,R,A rows; alpha is kept.
void ConvertBGRA(const uint8_t* bgra, int w, int h, uint8_t* rgba);

// The texture coordinate (u, v) that an output position (x, y) of the unit square shows after
// a pass with this turn code and device angle. Turn codes: 1 turn by 270 degrees and mirror
// left-right, 2 turn by 90, 3 turn by 270, 4 turn by 90 and mirror, others none. Device angles
// 0, 90, 180, 270, 360 turn further; any other angle turns nothing.
void TurnedCoord(long turnCode, long angle, double x, double y, double* u, double* v);

// An R,G,B,A picture (row 0 = bottom, as GL stores it) as an output of outW x outH shows it
// after a pass with the turn code and angle, sampled at pixel centres with the nearest texel.
std::vector<uint8_t> TurnPicture(const uint8_t* rgba, int w, int h, long turnCode, long angle,
                                 int outW, int outH);

}  // namespace vyrref
