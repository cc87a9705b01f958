// BlackWhite: the luma through a quartic tone curve; alpha 1.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xblackwhite_recipe.h"

extern const char* g_szBlackWhiteFilter_VSCode;
extern const char* g_szBlackWhiteFilter_BaseFSCode;
extern const char* g_szBlackWhiteFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhiteRender);
VYR_DECLARE_FILTER_SHELL(BlackWhite, CXBlackWhiteRender);
