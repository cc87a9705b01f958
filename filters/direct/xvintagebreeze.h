// Vintagebreeze: grey screened back with the picture, an exclusion tint, selective colour and a curve; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"

extern const char* g_szVintagebreezeFilter_VSCode;
extern const char* g_szVintagebreezeFilter_BaseFSCode;
extern const char* g_szVintagebreezeFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXVintagebreezeRender);
VYR_DECLARE_FILTER_SHELL(Vintagebreeze, CXVintagebreezeRender);
