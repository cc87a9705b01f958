// VintageC: levels, a warm layer, colour balance, a tone curve and selective colour. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xvintagec_recipe.h"

extern const char* g_szVintageCFilter_VSCode;
extern const char* g_szVintageCFilter_BaseFSCode;
extern const char* g_szVintageCFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXVintageCRender);
VYR_DECLARE_FILTER_SHELL(VintageC, CXVintageCRender);
