// VSCof2Modified: faded cool film through its colour cube.
#pragma once

#include "filters/colour/xcolourcube.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

// Names three shader texts kept in another source file and, through two macros, declares a
// renderer class and the effect class that creates it.
extern const char* g_szVSCof2ModifiedFilter_VSCode;
extern const char* g_szVSCof2ModifiedFilter_BaseFSCode;
extern const char* g_szVSCof2ModifiedFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXVSCof2ModifiedRender);
VYR_DECLARE_FILTER_SHELL(VSCof2Modified, CXVSCof2ModifiedRender);
