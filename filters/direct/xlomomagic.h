// Lomomagic: fixed-point per-channel curves and a channel mix. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xlomomagic_recipe.h"

extern const char* g_szLomomagicFilter_VSCode;
extern const char* g_szLomomagicFilter_BaseFSCode;
extern const char* g_szLomomagicFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXLomomagicRender);
VYR_DECLARE_FILTER_SHELL(Lomomagic, CXLomomagicRender);
