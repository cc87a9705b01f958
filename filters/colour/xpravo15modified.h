// Pravo15Modified: cold near-monochrome through its colour cube (the second table stays empty).
#pragma once

#include "filters/colour/xcolourcube.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szPravo15ModifiedFilter_VSCode;
extern const char* g_szPravo15ModifiedFilter_BaseFSCode;
extern const char* g_szPravo15ModifiedFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXPravo15ModifiedRender);
VYR_DECLARE_FILTER_SHELL(Pravo15Modified, CXPravo15ModifiedRender);
