// BlackWhite2: grain, a lifted grey through contrast and level rows, a sepia tint and a grey fill.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xblackwhite2_recipe.h"

extern const char* g_szBlackWhite2Filter_VSCode;
extern const char* g_szBlackWhite2Filter_BaseFSCode;
extern const char* g_szBlackWhite2Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhite2Render);
VYR_DECLARE_FILTER_SHELL(BlackWhite2, CXBlackWhite2Render);
