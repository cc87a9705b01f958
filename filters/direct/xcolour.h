// Colour: hard light, lighten, selective colour, saturation and an output level. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xcolour_recipe.h"

extern const char* g_szColourFilter_VSCode;
extern const char* g_szColourFilter_BaseFSCode;
extern const char* g_szColourFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXColourRender);
VYR_DECLARE_FILTER_SHELL(Colour, CXColourRender);
