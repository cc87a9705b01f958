// BlackWhiteVantu: a six-weight black-and-white mix through a tone curve and a level row.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xblackwhitevantu_recipe.h"

extern const char* g_szBlackWhiteVantuFilter_VSCode;
extern const char* g_szBlackWhiteVantuFilter_BaseFSCode;
extern const char* g_szBlackWhiteVantuFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhiteVantuRender);
VYR_DECLARE_FILTER_SHELL(BlackWhiteVantu, CXBlackWhiteVantuRender);
