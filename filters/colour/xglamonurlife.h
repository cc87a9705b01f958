// GlamonurLife: levels, an exclusion and a hard-light tint, curves and selective colour, through a
// seven-row table; always at full strength.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xglamonurlife_recipe.h"

extern const char* g_szGlamonurLifeFilter_VSCode;
extern const char* g_szGlamonurLifeFilter_BaseFSCode;
extern const char* g_szGlamonurLifeFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXGlamourLifeRender);
VYR_DECLARE_FILTER_SHELL(GlamonurLife, CXGlamourLifeRender);
