// N3vscocam: a faded film look through three long composed rows.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xn3vscocam_recipe.h"

extern const char* g_szN3vscocamFilter_VSCode;
extern const char* g_szN3vscocamFilter_BaseFSCode;
extern const char* g_szN3vscocamFilter_FSCode;

class XEXPORT CXN3vscocamRender : public CXProgramTableRender {
public:
    CXN3vscocamRender();
    ~CXN3vscocamRender() override;
    // Release answers 0 whatever the release of the program and table answered.
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
};
VYR_DECLARE_FILTER_SHELL(N3vscocam, CXN3vscocamRender);
