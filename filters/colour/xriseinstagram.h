// Riseinstagram: a soft-light tint, curve and level rows, an HSV adjustment and three masks in
// bands of one image (resource file "RiseInstagram_Mask_567.data"); the input's alpha.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xriseinstagram_recipe.h"

extern const char* g_szRiseinstagramFilter_VSCode;
extern const char* g_szRiseinstagramFilter_BaseFSCode;
extern const char* g_szRiseinstagramFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXRiseinstagramRender);
VYR_DECLARE_FILTER_SHELL(Riseinstagram, CXRiseinstagramRender);
