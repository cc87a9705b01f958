// Pravo05Modified: moody green film through its colour cube (lowp arithmetic).
#pragma once

#include "filters/colour/xcolourcube.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szPravo05ModifiedFilter_VSCode;
extern const char* g_szPravo05ModifiedFilter_BaseFSCode;
extern const char* g_szPravo05ModifiedFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXPravo05ModifiedRender);
VYR_DECLARE_FILTER_SHELL(Pravo05Modified, CXPravo05ModifiedRender);
