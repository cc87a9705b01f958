// SmallFresh: a light, fresh grade: a fine noise, a soft-light and a hard-light blend with
// constant colours, a hue turn of 8 degrees and a lift, then three tone rows.
#pragma once

#include "filters/colour/xsmallfresh_recipe.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szSmallFreshFilter_VSCode;
extern const char* g_szSmallFreshFilter_BaseFSCode;
extern const char* g_szSmallFreshFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXSmallFreshRender);
VYR_DECLARE_FILTER_SHELL(SmallFresh, CXSmallFreshRender);
