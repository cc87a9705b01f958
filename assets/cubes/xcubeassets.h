// The colour cubes of the cube filters: 512 x 512 8-bit RGB PNG files of 8 x 8 tiles of 64 x 64
// texels (tile k at column k mod 8, row k div 8 from the top left holds blue level k; red along
// a tile's columns, green along its rows). Written by tools/assetgen from the looks of
// tools/assetgen/xcubelooks.cpp.
#pragma once

#include "assets/xasset.h"

VYR_DECLARE_ASSET(COSTALMASK);
VYR_DECLARE_ASSET(HONEYPOMELOMASK);
VYR_DECLARE_ASSET(INSTASIZETOKYOMASK);
VYR_DECLARE_ASSET(REVERSELOMOMASK);
VYR_DECLARE_ASSET(SNOWBABYMASK);
VYR_DECLARE_ASSET(PRAVO03MODIFIEDMASK);
VYR_DECLARE_ASSET(PRAVO05MODIFYEDMASK);
VYR_DECLARE_ASSET(PRAVO15MODIFYEDMASK);
VYR_DECLARE_ASSET(VSCOF2MODIFIEDMASK);
