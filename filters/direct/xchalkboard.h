// ChalkBoard: a black-and-white picture through a tone curve; alpha 1. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xchalkboard_recipe.h"

extern const char* g_szChalkBoardFilter_VSCode;
extern const char* g_szChalkBoardFilter_BaseFSCode;
extern const char* g_szChalkBoardFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXChalkBoardRender);
VYR_DECLARE_FILTER_SHELL(ChalkBoard, CXChalkBoardRender);
