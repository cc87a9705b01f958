// Saturation: saturation raised by the layer's sub-filter value (70: 0.7); no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"

extern const char* g_szSaturationFilter_VSCode;
extern const char* g_szSaturationFilter_BaseFSCode;
extern const char* g_szSaturationFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXSaturationRender);
VYR_DECLARE_FILTER_SHELL(Saturation, CXSaturationRender);
