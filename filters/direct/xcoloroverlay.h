// ColorOverlay: the colour overlaid on itself, desaturated, a linear dodge and a soft light; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"

extern const char* g_szColorOverlayFilter_VSCode;
extern const char* g_szColorOverlayFilter_BaseFSCode;
extern const char* g_szColorOverlayFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXColorOverlayRender);
VYR_DECLARE_FILTER_SHELL(ColorOverlay, CXColorOverlayRender);
