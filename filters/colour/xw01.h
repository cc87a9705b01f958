// W01: channel curves through a master curve, selective colour, then colour balance.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xw01_recipe.h"

extern const char* g_szW01Filter_VSCode;
extern const char* g_szW01Filter_BaseFSCode;
extern const char* g_szW01Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXW01Render);
VYR_DECLARE_FILTER_SHELL(W01, CXW01Render);
