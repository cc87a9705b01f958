// T01Modified: a tone curve, a soft light of the colour with its own lightness (half strength),
// per-channel curves, selective colour and a colour balance, through a seven-row table.
#pragma once

#include "filters/colour/xt01modified_recipe.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szT01ModifiedFilter_VSCode;
extern const char* g_szT01ModifiedFilter_BaseFSCode;
extern const char* g_szT01ModifiedFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXT01ModifiedRender);
VYR_DECLARE_FILTER_SHELL(T01Modified, CXT01ModifiedRender);
