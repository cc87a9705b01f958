// Nature: brighter greens and softened blues; gamma rows, a brightness-and-contrast row, a small
// saturation lift and a selective step for blue-dominant colours.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xnature_recipe.h"

extern const char* g_szNatureFilter_VSCode;
extern const char* g_szNatureFilter_BaseFSCode;
extern const char* g_szNatureFilter_FSCode;

class XEXPORT CXNatureRender : public CXProgramTableRender {
public:
    CXNatureRender();
    ~CXNatureRender() override;
    // Release answers 0 whatever the release of the program and table answered.
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
};
VYR_DECLARE_FILTER_SHELL(Nature, CXNatureRender);
