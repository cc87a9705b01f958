// Izakaya: curves, levels, saturation, selective colour and a soft-light tint. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xizakaya_recipe.h"

extern const char* g_szIzakayaFilter_VSCode;
extern const char* g_szIzakayaFilter_BaseFSCode;
extern const char* g_szIzakayaFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXIzakayaRender);
VYR_DECLARE_FILTER_SHELL(Izakaya, CXIzakayaRender);
