// RiseinstagramModified: a gradient-map tint, curve rows, an HSV adjustment and one mask (resource
// file "riseinstagram.data"); the input's alpha.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xriseinstagrammodified_recipe.h"

extern const char* g_szRiseinstagramModifiedFilter_VSCode;
extern const char* g_szRiseinstagramModifiedFilter_BaseFSCode;
extern const char* g_szRiseinstagramModifiedFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXRiseinstagramModifiedRender);
VYR_DECLARE_FILTER_SHELL(RiseinstagramModified, CXRiseinstagramModifiedRender);
