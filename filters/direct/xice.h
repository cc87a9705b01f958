// Ice: desaturation, two spline curves and a cold overlay tint; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"

extern const char* g_szIceFilter_VSCode;
extern const char* g_szIceFilter_BaseFSCode;
extern const char* g_szIceFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXIceRender);
VYR_DECLARE_FILTER_SHELL(Ice, CXIceRender);
