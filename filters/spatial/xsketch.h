// Sketch: a grey pencil drawing, the grey of each pixel divided by the grey of its blurred
// neighbourhood (eight neighbours, 5 and 2 texels away) through a 256 x 256 dodge table; one
// pass from the input texture. The level has no effect.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/spatial/xsketch_recipe.h"

extern const char* g_szSketchFilter_VSCode;
extern const char* g_szSketchFilter_BaseFSCode;
extern const char* g_szSketchFilter_FSCode;

class XEXPORT CXSketchRender : public CXProgramTableRender {
public:
    CXSketchRender();
    ~CXSketchRender() override;

    using CXProgramTableRender::GetProp;
    // Every frame: the frame's size, offset 5.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    XRESULT SetProp(_tag_XEffect_Prop_Param size, int nRadius);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);

private:
    [[maybe_unused]] float m_fRadius;  // 5, kept with the renderer; the offsets come from SetProp
};

VYR_DECLARE_FILTER_SHELL(Sketch, CXSketchRender);
