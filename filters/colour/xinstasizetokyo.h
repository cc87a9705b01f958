// InstasizeTokyo: contrasty city-night colours through its colour cube.
#pragma once

#include "filters/colour/xcolourcube.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

// Declares the three shader texts together with the renderer and shell that use them; the texts
// are defined apart, and the descriptor refers to them by address.
extern const char* g_szInstasizeTokyoFilter_VSCode;
extern const char* g_szInstasizeTokyoFilter_BaseFSCode;
extern const char* g_szInstasizeTokyoFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXInstasizeTokyoRender);
VYR_DECLARE_FILTER_SHELL(InstasizeTokyo, CXInstasizeTokyoRender);
