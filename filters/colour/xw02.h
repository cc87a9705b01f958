// W02: one tone curve for every channel, then selective colour.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xw02_recipe.h"

extern const char* g_szW02Filter_VSCode;
extern const char* g_szW02Filter_BaseFSCode;
extern const char* g_szW02Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXW02Render);
VYR_DECLARE_FILTER_SHELL(W02, CXW02Render);
