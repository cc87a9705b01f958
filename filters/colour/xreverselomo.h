// ReverseLomo: a dark-blue tint growing from the centre outwards, then cross-processed colours through its colour cube.
#pragma once

#include "filters/colour/xcolourcube.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xreverselomo_recipe.h"

extern const char* g_szReverseLomoFilter_VSCode;
extern const char* g_szReverseLomoFilter_BaseFSCode;
extern const char* g_szReverseLomoFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXReverseLomoRender);
VYR_DECLARE_FILTER_SHELL(ReverseLomo, CXReverseLomoRender);
