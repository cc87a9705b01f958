// Deepquite: black and white through one tone-curve row with raised contrast.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xdeepquite_recipe.h"

extern const char* g_szDeepquiteFilter_VSCode;
extern const char* g_szDeepquiteFilter_BaseFSCode;
extern const char* g_szDeepquiteFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXDeepquiteRender);
VYR_DECLARE_FILTER_SHELL(Deepquite, CXDeepquiteRender);
