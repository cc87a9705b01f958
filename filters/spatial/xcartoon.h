// Cartoon: pixels that sit in front of a brighter neighbourhood (the four diagonal neighbours
// three texels away) are darkened and stretched, giving ink edges; one pass from the input
// texture. The level has no effect.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/spatial/xcartoon_recipe.h"

extern const char* g_szCartoonFilter_VSCode;
extern const char* g_szCartoonFilter_BaseFSCode;
extern const char* g_szCartoonFilter_FSCode;

class XEXPORT CXCartoonRender : public CXProgramTableRender {
public:
    CXCartoonRender();
    ~CXCartoonRender() override;

    using CXProgramTableRender::GetProp;
    // Every frame: the frame's size, radius 5, threshold 11.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    XRESULT SetProp(_tag_XEffect_Prop_Param size, long lRadius, long lThreshold);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);
};

VYR_DECLARE_FILTER_SHELL(Cartoon, CXCartoonRender);
