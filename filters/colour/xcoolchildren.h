// Coolchildren: cool input curves, selective colour, lighten-and-contrast rows and a level row,
// through a seven-row table; always at full strength, alpha 1.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xcoolchildren_recipe.h"

extern const char* g_szCoolchildrenFilter_VSCode;
extern const char* g_szCoolchildrenFilter_BaseFSCode;
extern const char* g_szCoolchildrenFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXCoolchildrenRender);
VYR_DECLARE_FILTER_SHELL(Coolchildren, CXCoolchildrenRender);
