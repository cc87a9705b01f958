// SnowBaby: bright clean cool colours through its colour cube (read through the second table sampler).
#pragma once

#include "filters/colour/xcolourcube.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szSnowBabyFilter_VSCode;
extern const char* g_szSnowBabyFilter_BaseFSCode;
extern const char* g_szSnowBabyFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXSnowBabyRender);
VYR_DECLARE_FILTER_SHELL(SnowBaby, CXSnowBabyRender);
