// LomoMagicSoft: a soft lomo grade through three rows of a long fixed-point chain.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xlomomagicsoft_recipe.h"

extern const char* g_szLomoMagicSoftFilter_VSCode;
extern const char* g_szLomoMagicSoftFilter_BaseFSCode;
extern const char* g_szLomoMagicSoftFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXLomoMagicSoftRender);
VYR_DECLARE_FILTER_SHELL(LomoMagicSoft, CXLomoMagicSoftRender);
