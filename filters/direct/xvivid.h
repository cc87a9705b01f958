// Vivid: per-channel levels stretches. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xvivid_recipe.h"

extern const char* g_szVividFilter_VSCode;
extern const char* g_szVividFilter_BaseFSCode;
extern const char* g_szVividFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXVividRender);
VYR_DECLARE_FILTER_SHELL(Vivid, CXVividRender);
