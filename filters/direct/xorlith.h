// Orlith: a grey-driven screen mask, quadratic curves, soft lights and selective colour; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"

extern const char* g_szOrlithFilter_VSCode;
extern const char* g_szOrlithFilter_BaseFSCode;
extern const char* g_szOrlithFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXOrlithRender);
VYR_DECLARE_FILTER_SHELL(Orlith, CXOrlithRender);
