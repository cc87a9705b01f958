// Filter1995: a faded film look: lifted shadows, selective colour with a third of the colour kept,
// a pulled-down ceiling and per-channel colour-balance rows; never below 30/255.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xfilter1995_recipe.h"

extern const char* g_szFilter1995Filter_VSCode;
extern const char* g_szFilter1995Filter_BaseFSCode;
extern const char* g_szFilter1995Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXFilter1995Render);
VYR_DECLARE_FILTER_SHELL(Filter1995, CXFilter1995Render);
