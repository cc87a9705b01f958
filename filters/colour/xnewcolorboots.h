// NewColorBoots: warmer reds, brightness and a red colour balance through a five-row table.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xnewcolorboots_recipe.h"

extern const char* g_szNewColorBootsFilter_VSCode;
extern const char* g_szNewColorBootsFilter_BaseFSCode;
extern const char* g_szNewColorBootsFilter_FSCode;

class XEXPORT CXNewColorBootsRender : public CXProgramTableRender {
public:
    CXNewColorBootsRender();
    ~CXNewColorBootsRender() override;
    // Release answers 0 whatever the release of the program and table answered.
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
};
VYR_DECLARE_FILTER_SHELL(NewColorBoots, CXNewColorBootsRender);
