// What the colour-cube filters share: their cubes (assets/cubes) and the table row that hands
// one to the program-and-table template. A cube is a compiled-in PNG (512 x 512 RGB of 8 x 8
// tiles of 64 x 64 texels), decoded when the renderer creates its GL resources into a texture
// with nearest filtering and clamped edges; the fragment text reads it with VYR_GLSL_COLOR_CUBE.
#pragma once

#include "assets/cubes/xcubeassets.h"
#include "filters/common/xprogramtablerender.h"
#include "gltoolkit/xgltexture.h"

// The table row of a cube.
#define VYR_CUBE_TABLE(SYMBOL) \
    {XTABLE_KIND_IMAGE, 0, 0, nullptr, nullptr, SYMBOL, SYMBOL##_BYTES, nullptr, XGLTEXTURE_FILTER_NEAREST}
// A table texture object that stays empty.
#define VYR_CUBE_NO_TABLE {XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}
