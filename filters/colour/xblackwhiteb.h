// BlackWhiteB: a six-weight black-and-white mix in the shader alone (no table).
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szBlackWhiteBFilter_VSCode;
extern const char* g_szBlackWhiteBFilter_BaseFSCode;
extern const char* g_szBlackWhiteBFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhiteBRender);
VYR_DECLARE_FILTER_SHELL(BlackWhiteB, CXBlackWhiteBRender);
