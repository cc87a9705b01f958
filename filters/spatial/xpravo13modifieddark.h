// Pravo13ModifiedDark: Pravo13Modified's nine-row grade with a fixed soft-light-like step and
// darkened corners, in two passes: the frame is first copied, turned as its angles say, into a
// framebuffer of the renderer's own at the output size, and the grade and vignette are drawn
// from that framebuffer into the output. The level has no effect.
#pragma once

#include "filters/colour/xpravo13modified.h"
#include "gltoolkit/xglfbo.h"

extern const char* g_szPravo13ModifiedDarkFilter_VSCode;
extern const char* g_szPravo13ModifiedDarkFilter_BaseFSCode;
extern const char* g_szPravo13ModifiedDarkFilter_FSCode;

class XEXPORT CXPravo13ModifiedDarkRender : public CXPravo13TableRender {
public:
    CXPravo13ModifiedDarkRender();
    ~CXPravo13ModifiedDarkRender() override;

    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;

    using CXProgramTableRender::GetProp;
    // Fills the vignette constants of block for a picture of size (u_assistEffParam2 =
    // (0.5, 0.5, 1 / (s / w)^2, 1 / (s / h)^2), s = 0.2 (w + h)), gives the framebuffer that size
    // (made again when it has another size or none) and hands its address out through fbo when
    // fbo is not null. 2 for a null block or a side below 1 (nothing changes then); 0.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* block, __tag_XSize size, CXGLFbo** fbo);
    // The two passes: input turned into the framebuffer, then the grade from the framebuffer
    // into output with block. 2 for a null argument, 5 while the framebuffer has no storage.
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);

    CXGLFbo* GetFbo() { return &m_Fbo; }

protected:
    CXGLFbo m_Fbo;
};

VYR_DECLARE_FILTER_SHELL(Pravo13ModifiedDark, CXPravo13ModifiedDarkRender);
