// Mono: a tinted black and white; the grey value read in three rows; alpha 1 (the output alpha is
// the level).
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xmono_recipe.h"

extern const char* g_szMonoFilter_VSCode;
extern const char* g_szMonoFilter_BaseFSCode;
extern const char* g_szMonoFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXMonoRender);
VYR_DECLARE_FILTER_SHELL(Mono, CXMonoRender);
