// Vintage: one fixed-point curve per channel (piecewise cubic for red and green, a lifted line
// for blue).
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xvintage_recipe.h"

extern const char* g_szVintageFilter_VSCode;
extern const char* g_szVintageFilter_BaseFSCode;
extern const char* g_szVintageFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXVintageRender);
VYR_DECLARE_FILTER_SHELL(Vintage, CXVintageRender);
