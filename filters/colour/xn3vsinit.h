// N3VsInit: a film look; three composed rows, a hue-range HSV step with a hue turn, and a shared
// brightness row.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xn3vsinit_recipe.h"

extern const char* g_szN3VsInitFilter_VSCode;
extern const char* g_szN3VsInitFilter_BaseFSCode;
extern const char* g_szN3VsInitFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXN3VsInitRender);
VYR_DECLARE_FILTER_SHELL(N3VsInit, CXN3VsInitRender);
