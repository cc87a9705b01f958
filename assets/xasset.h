// Images compiled into the library: each assets/<group>/<SYMBOL>.png is embedded byte for byte
// by the build (cmake/VyrAssets.cmake) as a complete PNG file. Declare the ones a file uses with
//     VYR_DECLARE_ASSET(COSTALMASK);
// which gives
//     extern const unsigned char COSTALMASK[];       // the PNG file's bytes
//     extern const unsigned long COSTALMASK_BYTES;   // their count
// The symbols are internal to the library (not exported). Decode with CXImgUtility::LoadPngImgBuf
// or hand them to a renderer's XTABLE_KIND_IMAGE table.
#pragma once

#define VYR_DECLARE_ASSET(NAME)             \
    extern const unsigned char NAME[];      \
    extern const unsigned long NAME##_BYTES
