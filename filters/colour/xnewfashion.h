// Newfashion: a lifted, desaturated look with selective colour and a highlight curve; always at
// full strength.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xnewfashion_recipe.h"

extern const char* g_szNewfashionFilter_VSCode;
extern const char* g_szNewfashionFilter_BaseFSCode;
extern const char* g_szNewfashionFilter_FSCode;

class XEXPORT CXNewfashionRender : public CXProgramTableRender {
public:
    CXNewfashionRender();
    ~CXNewfashionRender() override;
    // Creation and release call the hook on every failing step; release then answers 0.
    XRESULT CreateGlResource(_tag_XIRender_Param* p) override;
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
};
VYR_DECLARE_FILTER_SHELL(Newfashion, CXNewfashionRender);
