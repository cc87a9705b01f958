// Mirror: one half of the picture reflected onto the other, one pass from the input texture.
// Every frame draws the horizontal mirror (the right half shows the left one reflected). The
// level has no effect.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/spatial/xmirror_recipe.h"

extern const char* g_szMirrorFilter_VSCode;
extern const char* g_szMirrorFilter_BaseFSCode;
extern const char* g_szMirrorFilter_FSCode;

class XEXPORT CXMirrorRender : public CXProgramTableRender {
public:
    CXMirrorRender();
    ~CXMirrorRender() override;

    using CXProgramTableRender::GetProp;
    // Every frame: the frame's size, angle 0, mode 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    // Angle 90 or 270 mirrors vertically (the lower half shows the upper one); otherwise mode 1
    // shows the right half reflected on the left, mode 0 the left half on the right. 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, int nAngle, int nMode);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);
};

VYR_DECLARE_FILTER_SHELL(Mirror, CXMirrorRender);
