// TolamColor: a warm, muted grade: tone curve and levels, less saturation, colour balance,
// selective colour and a brightness-contrast row, through a nine-row table.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xtolamcolor_recipe.h"

extern const char* g_szTolamColorFilter_VSCode;
extern const char* g_szTolamColorFilter_BaseFSCode;
extern const char* g_szTolamColorFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXTolamColorRender);
VYR_DECLARE_FILTER_SHELL(TolamColor, CXTolamColorRender);
