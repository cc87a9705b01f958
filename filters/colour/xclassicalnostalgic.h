// Classicalnostalgic: a faded, warm grade computed in the shader alone from a per-frame constant
// block (brightness exponents, contrast and saturation); alpha 1.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szClassicalnostalgicFilter_VSCode;
extern const char* g_szClassicalnostalgicFilter_BaseFSCode;
extern const char* g_szClassicalnostalgicFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXClassicalnostalgicRender);
VYR_DECLARE_FILTER_SHELL(Classicalnostalgic, CXClassicalnostalgicRender);
