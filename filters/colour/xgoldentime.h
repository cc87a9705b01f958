// GoldenTime: a warm golden grade; noise, brightness and contrast, two selective-colour steps
// and colour balance through a five-row table, then a weak multiply with orange.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xgoldentime_recipe.h"

extern const char* g_szGoldenTimeFilter_VSCode;
extern const char* g_szGoldenTimeFilter_BaseFSCode;
extern const char* g_szGoldenTimeFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXGoldenTimeRender);
VYR_DECLARE_FILTER_SHELL(GoldenTime, CXGoldenTimeRender);
