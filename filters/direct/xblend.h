// Blend: a development test filter. It ignores the camera picture and draws one still image
// minus another, both read from fixed test paths when its GL resources are made; where they are
// missing (on every phone) its GL resources are never made and it draws nothing. Its end step
// only flushes: the picture reaches the output only through the video-record copy.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"

extern const char* g_szBlendFilter_VSCode;
extern const char* g_szBlendFilter_BaseFSCode;
extern const char* g_szBlendFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXBlendRender);
VYR_DECLARE_FILTER_SHELL(Blend, CXBlendRender);
