// NewWarmColorModified2: the NewWarmColor rows composed with a colour balance (green and blue
// middles lowered), a saturation lift of 0.2 and a contrast row; always at full strength.
#pragma once

#include "filters/colour/xnewwarmcolor.h"

extern const char* g_szNewWarmColorModified2Filter_VSCode;
extern const char* g_szNewWarmColorModified2Filter_BaseFSCode;
extern const char* g_szNewWarmColorModified2Filter_FSCode;

VYR_DECLARE_NEWWARMCOLOR_RENDER(CXNewWarmColorModified2Render);
VYR_DECLARE_FILTER_SHELL(NewWarmColorModified2, CXNewWarmColorModified2Render);
