// TIce: desaturation, a tone curve and a cold overlay tint. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xtice_recipe.h"

extern const char* g_szTIceFilter_VSCode;
extern const char* g_szTIceFilter_BaseFSCode;
extern const char* g_szTIceFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXTIceRender);
VYR_DECLARE_FILTER_SHELL(TIce, CXTIceRender);
