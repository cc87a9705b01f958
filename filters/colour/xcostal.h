// Costal: airy seaside light through its colour cube.
#pragma once

#include "filters/colour/xcolourcube.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szCostalFilter_VSCode;
extern const char* g_szCostalFilter_BaseFSCode;
extern const char* g_szCostalFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXCostalRender);
VYR_DECLARE_FILTER_SHELL(Costal, CXCostalRender);
