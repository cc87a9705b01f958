// Camera frames from RGBA pictures, as a phone's camera would hand them to the engine, and the
// CPU decoding of such frames back to RGBA (the expected pictures of the tests).
//
// The packing inverts the engine's own conversions exactly (3 x 3 matrices in double precision):
// - NV21: full-range luma; chroma pairs V,U centred on 0.5;
//   r = y + 1.370705 v, g = y - 0.337633 u - 0.698001 v, b = y + 1.732446 u.
// - NV12: video-range luma y = (Y/255 - 0.0627) * 1.164; chroma pairs U,V centred on 0.5017;
//   r = y + 1.596 v, g = y - 0.392 u - 0.813 v, b = y + 2.017 u.
// - BGRA: bytes R,G,B,A become B,G,R,A.
// Chroma is the mean of the 2 x 2 pixels it covers; the decoding takes the chroma sample of
// (x/2, y/2). Rows are in memory order, the same for the picture and the frame (row 0 first).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

namespace vyrchart {

enum class FrameFormat { NV21, NV12, BGRA };

// Size in bytes of a packed frame: w*h*3/2 for NV21/NV12, w*h*4 for BGRA.
size_t PackedFrameSize(FrameFormat f, int width, int height);

// Packs width x height RGBA pixels into *out. False for sides below 2 or odd sides of a
// NV21/NV12 frame.
bool PackFrame(FrameFormat f, const uint8_t* rgba, int width, int height, std::vector<uint8_t>* out);

// Decodes a packed frame to RGBA (alpha 255 for NV21/NV12, kept for BGRA).
bool UnpackFrame(FrameFormat f, const uint8_t* frame, int width, int height, std::vector<uint8_t>* rgba);

}  // namespace vyrchart
