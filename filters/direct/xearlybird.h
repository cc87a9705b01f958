// EarlyBird: tone curves, an overlay of the grey value, a colour matrix, a vignette, a blow-out
// lookup weighted by the distance from the centre and a last map, all from resource images;
// alpha 1. A direct-drawing filter whose images are read once when the effect is initialised
// (and again after its GL objects were released, from the directory kept then).
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"

extern const char* g_szEarlyBirdFilter_VSCode;
extern const char* g_szEarlyBirdFilter_BaseFSCode;
extern const char* g_szEarlyBirdFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXEarlyBirdRender);
VYR_DECLARE_FILTER_SHELL(EarlyBird, CXEarlyBirdRender, true);
