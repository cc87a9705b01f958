// Zorav: the picture graded through three resource images: a blow-out image stretched over the
// frame, a 2-D lookup indexed by the blow-out value and the picture's value, and three map rows;
// alpha 1. A direct-drawing filter whose images are read once when the effect is initialised
// (and again after its GL objects were released, from the directory kept then).
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"

extern const char* g_szZoravFilter_VSCode;
extern const char* g_szZoravFilter_BaseFSCode;
extern const char* g_szZoravFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXZoravRender);
VYR_DECLARE_FILTER_SHELL(Zorav, CXZoravRender, true);
