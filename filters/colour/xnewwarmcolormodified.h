// NewWarmColorModified: the NewWarmColor rows read at other heights, then the saturation taken
// down (linear form, -0.4); always at full strength.
#pragma once

#include "filters/colour/xnewwarmcolor.h"

extern const char* g_szNewWarmColorModifiedFilter_VSCode;
extern const char* g_szNewWarmColorModifiedFilter_BaseFSCode;
extern const char* g_szNewWarmColorModifiedFilter_FSCode;

VYR_DECLARE_NEWWARMCOLOR_RENDER(CXNewWarmColorModifiedRender);
VYR_DECLARE_FILTER_SHELL(NewWarmColorModified, CXNewWarmColorModifiedRender);
