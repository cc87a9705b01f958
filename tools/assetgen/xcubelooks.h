// The looks of the colour cubes compiled into the library, as pure functions.
//
// A colour cube is a 512 x 512 R,G,B image of 8 x 8 tiles of 64 x 64 texels: tile k (tile column
// k mod 8, tile row k div 8, from the top left) holds blue level k, and inside a tile the texel
// in column i, row j holds the output for red level i, green level j, blue level k.
//
// Level n stands for the 8-bit value min(255, round(256 * n / 63)): the cube lookup scales a
// colour by 255/256 before it picks levels (level = 63 * v / 256), so that is the value whose
// colour each level must hold for the identity cube to give every value back (blue, which is
// interpolated between two tiles, exactly; red and green to the nearest level).
//
// Each look is a row of kCubeLooks: per-channel tone curves (natural cubic splines through
// control points, made with the library's curve builder, applied as master[channel[v]]), then
// saturation around the luma, a shadow and a highlight tint, and a fade. The nine filters' looks
// and the identity are all rows of the one table, evaluated by one function; the asset generator
// (assetgen) writes their PNG files into assets/cubes/ and the tests check that the files the
// library carries hold exactly these texels.
#pragma once

#include <stdint.h>

#define XCUBE_SIZE 512
#define XCUBE_LEVELS 64
#define XCUBE_BYTES (XCUBE_SIZE * XCUBE_SIZE * 3)

// The 8-bit value level n (0..63) stands for.
int XCube_LevelValue(int n);
// Where a texel of red level i, green level j, blue level k lies in the image.
static inline int XCube_TexelX(int i, int k) { return (k % 8) * XCUBE_LEVELS + i; }
static inline int XCube_TexelY(int j, int k) { return (k / 8) * XCUBE_LEVELS + j; }

// One look: the output colour (8-bit) for an input colour of 8-bit values.
typedef void (*PFN_XCubeLook)(const uint8_t in[3], uint8_t out[3]);

struct XCubeLookRow {
    const char* szSymbol;  // the image's name in the library (its file assets/cubes/<szSymbol>.png)
    const char* szFilter;  // the filter that grades through it ("" for the identity)
    PFN_XCubeLook pfnLook;
};

// The identity and the nine filters' looks, identity first.
extern const XCubeLookRow kCubeLooks[];
extern const int kCubeLookCount;
const XCubeLookRow* XCube_FindLook(const char* szSymbol);

void XCubeLook_Identity(const uint8_t in[3], uint8_t out[3]);

// Fills a cube image (XCUBE_BYTES, rows top-down, R,G,B) from a look.
void XCube_Fill(PFN_XCubeLook pfnLook, uint8_t* pRGB);
