// Suny: a sunny grade. Three tone rows, then every channel blended with a layer colour chosen by
// the pixel's grey level, through 768 grey-indexed rows of the same 771-row table.
#pragma once

#include "filters/colour/xsuny_recipe.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szSunyFilter_VSCode;
extern const char* g_szSunyFilter_BaseFSCode;
extern const char* g_szSunyFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXSunyRender);
VYR_DECLARE_FILTER_SHELL(Suny, CXSunyRender);
