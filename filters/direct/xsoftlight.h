// SoftLight: a tone curve, selective soft-light corrections, a cyan tint and three coloured overlays. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xsoftlight_recipe.h"

extern const char* g_szSoftLightFilter_VSCode;
extern const char* g_szSoftLightFilter_BaseFSCode;
extern const char* g_szSoftLightFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXSoftLightRender);
VYR_DECLARE_FILTER_SHELL(SoftLight, CXSoftLightRender);
