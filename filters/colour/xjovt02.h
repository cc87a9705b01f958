// JovT02: composed curves, selective colour, a hue shift of reds and yellows, less vibrance and a
// final curve.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xjovt02_recipe.h"

extern const char* g_szJovT02Filter_VSCode;
extern const char* g_szJovT02Filter_BaseFSCode;
extern const char* g_szJovT02Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXJovT02Render);
VYR_DECLARE_FILTER_SHELL(JovT02, CXJovT02Render);
