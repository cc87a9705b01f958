// Pravo03: warm faded print through its colour cube.
#pragma once

#include "filters/colour/xcolourcube.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szPravo03Filter_VSCode;
extern const char* g_szPravo03Filter_BaseFSCode;
extern const char* g_szPravo03Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXPravo03Render);
VYR_DECLARE_FILTER_SHELL(Pravo03, CXPravo03Render);
