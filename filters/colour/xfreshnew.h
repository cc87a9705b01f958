// FreshNew: a soft, fresh grade: a tone curve, vibrance taken down, a white-point stretch, per-channel
// curves, selective colour and a final lift, through a six-row table.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xfreshnew_recipe.h"

extern const char* g_szFreshNewFilter_VSCode;
extern const char* g_szFreshNewFilter_BaseFSCode;
extern const char* g_szFreshNewFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXFreshNewRender);
VYR_DECLARE_FILTER_SHELL(FreshNew, CXFreshNewRender);
