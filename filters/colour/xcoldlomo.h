// ColdLomo: two overlay pictures over the frame through a 2-D overlay lookup, cooled by two tone
// curves of the same lookup image (resource files "warmlomo_1200x800.data" and
// "coldlomo_256x258.data"); alpha 1.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szColdLomoFilter_VSCode;
extern const char* g_szColdLomoFilter_BaseFSCode;
extern const char* g_szColdLomoFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXColdLomoRender);
VYR_DECLARE_FILTER_SHELL(ColdLomo, CXColdLomoRender);
