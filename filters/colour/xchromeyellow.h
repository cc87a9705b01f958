// ChromeYellow: a warm chrome look: three tone curves, selective colour towards yellow and three
// gamma levels, through a six-row table.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xchromeyellow_recipe.h"

extern const char* g_szChromeYellowFilter_VSCode;
extern const char* g_szChromeYellowFilter_BaseFSCode;
extern const char* g_szChromeYellowFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXChromeYellowRender);
VYR_DECLARE_FILTER_SHELL(ChromeYellow, CXChromeYellowRender);
