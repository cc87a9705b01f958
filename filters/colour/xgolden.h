// Golden: seven tone rows, saturation taken down, and an overlay picture with alpha blended over
// the frame (resource file "GoldenOnlylayer_480x480.data"); the input's alpha.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xgolden_recipe.h"

extern const char* g_szGoldenFilter_VSCode;
extern const char* g_szGoldenFilter_BaseFSCode;
extern const char* g_szGoldenFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXGoldenRender);
VYR_DECLARE_FILTER_SHELL(Golden, CXGoldenRender);
