// W03: a lift toward a warm colour, brightness-contrast, blue levels, a tinting mix, a soft light
// and three composed curves.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xw03_recipe.h"

extern const char* g_szW03Filter_VSCode;
extern const char* g_szW03Filter_BaseFSCode;
extern const char* g_szW03Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXW03Render);
VYR_DECLARE_FILTER_SHELL(W03, CXW03Render);
