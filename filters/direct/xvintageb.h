// VintageB: selective colour, a channel mixer, levels and colour balance. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xvintageb_recipe.h"

extern const char* g_szVintageBFilter_VSCode;
extern const char* g_szVintageBFilter_BaseFSCode;
extern const char* g_szVintageBFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXVintageBRender);
VYR_DECLARE_FILTER_SHELL(VintageB, CXVintageBRender);
