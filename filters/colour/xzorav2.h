// Zorav2: a radial tint toward violet at the bottom edge, then tone rows, less saturation,
// selective colour and colour balance; its tint weight follows the frame size every frame.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xzorav2_recipe.h"

extern const char* g_szZorav2Filter_VSCode;
extern const char* g_szZorav2Filter_BaseFSCode;
extern const char* g_szZorav2Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXZorav2Render);
VYR_DECLARE_FILTER_SHELL(Zorav2, CXZorav2Render);
