// WeddingWarm: a soft warm glow. The picture blurred along x with five taps, toned through a
// curve, screened over the sharp picture, and red bent through a second curve. A direct-drawing
// filter with one lookup texture and a vertex text of its own that places the blur taps.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xweddingwarm_recipe.h"

extern const char* g_szWeddingWarmFilter_VSCode;
extern const char* g_szWeddingWarmFilter_BaseFSCode;
extern const char* g_szWeddingWarmFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXWeddingWarmRender);
VYR_DECLARE_FILTER_SHELL(WeddingWarm, CXWeddingWarmRender);
