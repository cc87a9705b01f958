// Fresh: a brightening curve, a Lab round trip that scales both chroma components by about 0.6,
// then per-channel levels and gamma curves; alpha 1. A direct-drawing filter with four lookup
// textures (one grey texture of tone rows, three of 16-bit entries packed into RGBA texels), a
// quad of its own, the picture sampled at the fragment's window position, and a clear to opaque
// black.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xfresh_recipe.h"

extern const char* g_szFreshFilter_VSCode;
extern const char* g_szFreshFilter_BaseFSCode;
extern const char* g_szFreshFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXFreshRender);
VYR_DECLARE_FILTER_SHELL(Fresh, CXFreshRender);
