// Lomography58: a screen lift, selective colour, colour-balance rows and a soft-light mask with
// alpha (resource file "Lomo58Mask.data"); the input's alpha.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xlomography58_recipe.h"

extern const char* g_szLomography58Filter_VSCode;
extern const char* g_szLomography58Filter_BaseFSCode;
extern const char* g_szLomography58Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXLomography58Render);
VYR_DECLARE_FILTER_SHELL(Lomography58, CXLomography58Render);
