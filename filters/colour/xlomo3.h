// Lomo3: a lomo grade with a dark corner. Three rows chosen by the style mode (mode 1 also runs
// Lomo's shift and half saturation), then an elliptic vignette from a per-frame constant block;
// always at full strength, the source alpha written as it is.
#pragma once

#include <stdint.h>

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xlomo3_recipe.h"

extern const char* g_szLomo3Filter_VSCode;
extern const char* g_szLomo3Filter_BaseFSCode;
extern const char* g_szLomo3Filter_FSCode;

class XEXPORT CXLomo3Render : public CXProgramTableRender {
public:
    CXLomo3Render();
    ~CXLomo3Render() override;

    using CXProgramTableRender::GetProp;
    using CXProgramTableRender::SetProp;
    // The per-frame call of BeginRender: size = the frame's source picture (W, H), with the
    // stored mode, centre (W / 2, H / 2) and both radii (W + H) / 5 (integer division).
    XRESULT SetProp(_tag_XEffect_Prop_Param size) override;
    // Stores mode and size and fills the constant block: u_effectParam = (mode == 1 ? 0 : 1, 0,
    // 0, 0), u_assistEffParam2 = (cx / W, cy / H, (W / rx)^2, (H / ry)^2), u_imgSize = (W, H).
    // A zero size or radius gives the neutral values (centre 0.5, no dark corner). Answers 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, int mode, int cx, int cy, int rx, int ry);
    // A copy of the whole constant block; 2 when out is null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* out);

    // The style mode (0 from construction); the table follows it when the GL resources are next
    // created.
    int64_t GetStyleMode() const { return m_lStyleMode; }
    // ry / (W + H), rx / (W + H), cx / W, cy / H of the last SetProp (0.18, 0.18, 0.5, 0.5 before).
    const float* GetShape() const { return m_fShape; }

private:
    int64_t m_lStyleMode;
    float m_fShape[4];
};

VYR_DECLARE_FILTER_SHELL(Lomo3, CXLomo3Render);
