// Fleeting's compiled-in images (assets/fleeting/*.png; their pixels come from
// tools/assetgen/xfleetingimages.cpp): fleeting_data1, 256 x 512 R,G,B (a blow-out picture over a
// 2-D lookup), and fleeting_data2, 256 x 3 R,G,B (three map rows).
#pragma once

#include "assets/xasset.h"

VYR_DECLARE_ASSET(fleeting_data1);
VYR_DECLARE_ASSET(fleeting_data2);
