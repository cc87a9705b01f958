// HoneyPomelo: bright warm pastel through its colour cube (read through the second table sampler).
#pragma once

#include "filters/colour/xcolourcube.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szHoneyPomeloFilter_VSCode;
extern const char* g_szHoneyPomeloFilter_BaseFSCode;
extern const char* g_szHoneyPomeloFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXHoneyPomeloRender);
VYR_DECLARE_FILTER_SHELL(HoneyPomelo, CXHoneyPomeloRender);
