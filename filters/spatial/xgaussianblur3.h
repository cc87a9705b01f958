// GaussianBlur3: a light blur of adjustable step (the output description's lAuxParam1, 0 to 100
// for steps 0.5 to 4). One 9-tap program runs twice at the render size: the input into a
// framebuffer, stepping along the texture's second coordinate, then that framebuffer to the
// output, stepping along the first. The level scales the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/spatial/xgaussianblur_recipe.h"
#include "filters/spatial/xspatialpasses.h"

extern const char* g_szGaussianBlur3Filter_VSCode;
extern const char* g_szGaussianBlur3Filter_BaseFSCode;
extern const char* g_szGaussianBlur3Filter_FSCode;

class XEXPORT CXGaussianBlur3Render : public CXSpatialPassRender {
public:
    CXGaussianBlur3Render();
    ~CXGaussianBlur3Render() override;

    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    // The frame step: both passes' SetProp at the render size with the output's lAuxParam1.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    using CXProgramTableRender::GetProp;

    // Step s = 0.5 + radius * 3.5 / 100; the framebuffer kept at size; pass 0 fills block 1 with
    // (s * 2 / w, 0), other passes block 2 with (0, s * 4 / h). 2 for an empty size (nothing
    // changed), else the Init result when the framebuffer was made again, or 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, long pass, unsigned long radius);
    // Block 2 (pass non-zero) or block 1 into out, the framebuffer into *fbo; 2 for null out.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* out, CXGLFbo** fbo, long pass);

    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block1,
                         _tag_XEffect_DefaultConstant* block2, _tag_Ombrix_InputTexture* input,
                         _tag_Ombrix_OutputFbo* output);

    CXGLFbo* GetFbo() { return &m_Fbo; }

protected:
    void ReleasePasses(long flag) override;

private:
    _tag_XEffect_DefaultConstant m_sBlock2;  // block 1 is m_sConstants
    CXGLFbo m_Fbo;
};

VYR_DECLARE_FILTER_SHELL(GaussianBlur3, CXGaussianBlur3Render);
