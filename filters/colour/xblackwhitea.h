// BlackWhiteA: a six-weight black-and-white mix through a spline and a gamma row, half mixed
// with the source colour.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xblackwhitea_recipe.h"

extern const char* g_szBlackWhiteAFilter_VSCode;
extern const char* g_szBlackWhiteAFilter_BaseFSCode;
extern const char* g_szBlackWhiteAFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhiteARender);
VYR_DECLARE_FILTER_SHELL(BlackWhiteA, CXBlackWhiteARender);
