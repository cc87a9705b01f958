// N1Vs: a soft film look; six composed rows around a hue-range HSV step; alpha 1 (the output
// alpha is the level).
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xn1vs_recipe.h"

extern const char* g_szN1VsFilter_VSCode;
extern const char* g_szN1VsFilter_BaseFSCode;
extern const char* g_szN1VsFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXN1VsRender);
VYR_DECLARE_FILTER_SHELL(N1Vs, CXN1VsRender);
