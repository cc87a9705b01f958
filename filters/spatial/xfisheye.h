// Fisheye: barrel magnification around the picture centre (twice in the middle, the corners
// in place), one pass from the input texture. The level has no effect.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/spatial/xfisheye_recipe.h"

extern const char* g_szFisheyeFilter_VSCode;
extern const char* g_szFisheyeFilter_BaseFSCode;
extern const char* g_szFisheyeFilter_FSCode;

class XEXPORT CXFisheyeRender : public CXProgramTableRender {
public:
    CXFisheyeRender();
    ~CXFisheyeRender() override;

    using CXProgramTableRender::GetProp;
    // Every frame: the frame's size at the fixed strength.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    // Fills the constant block from the size and the strength (above 150 acts as 150); 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, int nStrength);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);
};

VYR_DECLARE_FILTER_SHELL(Fisheye, CXFisheyeRender);
