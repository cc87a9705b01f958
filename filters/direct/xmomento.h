// Momento: colour balance, levels through a soft light, a warm multiply and a tone curve. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xmomento_recipe.h"

extern const char* g_szMomentoFilter_VSCode;
extern const char* g_szMomentoFilter_BaseFSCode;
extern const char* g_szMomentoFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXMomentoRender);
VYR_DECLARE_FILTER_SHELL(Momento, CXMomentoRender);
