// Gorgeous: a pink screen fading out towards the right, a level row, bright colours, a lift and
// colour balance through a five-row table.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xgorgeous_recipe.h"

extern const char* g_szGorgeousFilter_VSCode;
extern const char* g_szGorgeousFilter_BaseFSCode;
extern const char* g_szGorgeousFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXGorgeousRender);
VYR_DECLARE_FILTER_SHELL(Gorgeous, CXGorgeousRender);
