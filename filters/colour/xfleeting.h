// Fleeting: a blow-out picture and a 2-D lookup, then three map rows, from two images compiled
// into the library; alpha 1.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szFleetingFilter_VSCode;
extern const char* g_szFleetingFilter_BaseFSCode;
extern const char* g_szFleetingFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXFleetingRender);
VYR_DECLARE_FILTER_SHELL(Fleeting, CXFleetingRender);
