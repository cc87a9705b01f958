// JapanBackLight: a tone curve (resource file "backlight_256.data") and an overlay picture
// screened over the frame ("backlight_1024.data"), turned by the orientation the output
// description's lAuxParam0 holds and fitted to the picture's aspect; alpha 1.
//
// The orientation and the render size are read when the GL resources are created (SetProp); a
// later change of either takes effect at the next creation. A render size still 0 x 0 at that
// moment (the output rectangle is often set only after the first effect was created) is taken,
// with the orientation, at the first frame that has one.
#pragma once

#include "filters/colour/xjapanbacklight_recipe.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szJapanBackLightFilter_VSCode;
extern const char* g_szJapanBackLightFilter_BaseFSCode;
extern const char* g_szJapanBackLightFilter_FSCode;

class XEXPORT CXJapanBackLightRender : public CXProgramTableRender {
public:
    CXJapanBackLightRender();
    ~CXJapanBackLightRender() override;

    XRESULT CreateGlResource(_tag_XIRender_Param* p) override;
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    // Width, height and orientation into the constant block.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    // A copy of the constant block: 0, or 2 for a null pointer.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pConstants);
    using CXProgramTableRender::GetProp;

private:
    // The render size and the orientation of now into the block.
    void TakeProp();
    long m_bPropPending;  // created while the render size was still 0 x 0
};

VYR_DECLARE_FILTER_SHELL(JapanBackLight, CXJapanBackLightRender);
