// Lomo2: a violet screen, two masks of a resource image (a lighten mask and an overlay mask) and
// three tone rows. A direct-drawing filter whose table and mask are made once when the effect is
// initialised (and again after its GL objects were released, from the directory kept then).
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xlomo2_recipe.h"

extern const char* g_szLomo2Filter_VSCode;
extern const char* g_szLomo2Filter_BaseFSCode;
extern const char* g_szLomo2Filter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXLomo2Render);
VYR_DECLARE_FILTER_SHELL(Lomo2, CXLomo2Render, true);
