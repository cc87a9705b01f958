// GaussianBlur: a strong, fixed blur (radius 200). The input is drawn with a horizontal-and-
// diagonal convolution into a framebuffer n / 200 of its size (1/40 at n = 5), which a
// vertical-and-diagonal convolution stretches to the output. The level changes nothing.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/spatial/xgaussianblur_recipe.h"
#include "filters/spatial/xspatialpasses.h"

extern const char* g_szGaussianBlurFilter_VSCode;      // horizontal program
extern const char* g_szGaussianBlurFilter_BaseFSCode;
extern const char* g_szGaussianBlurFilter_FSCode;
extern const char* g_szGaussianBlurFilter_VerVSCode;   // vertical program
extern const char* g_szGaussianBlurFilter_VerBaseFSCode;
extern const char* g_szGaussianBlurFilter_VerFSCode;

#define XGAUSSIANBLUR_RADIUS 200L

class XEXPORT CXGaussianBlurRender : public CXSpatialPassRender {
public:
    CXGaussianBlurRender();
    ~CXGaussianBlurRender() override;

    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    // The frame step: SetPropEx with the frame's source size (nothing without a frame).
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    using CXProgramTableRender::GetProp;

    // Level, blur framebuffer size (kept) and constant block for the radius and the source size;
    // 2 for a null block, a radius below 1 or an empty size (nothing changed), else 0.
    XRESULT CalculateBlurParam(long radius, __tag_XSize size, _tag_XEffect_DefaultConstant* block);
    // CalculateBlurParam into block A and the blur framebuffer kept at the computed size; the
    // framebuffer's Init result when it was made again, else 0.
    XRESULT SetPropEx(_tag_XEffect_Prop_Param size);
    // The blur framebuffer at size; flag 0 fills block A with (2 / width, 0), other flags block B
    // with (0, 4 / height). 2 for an empty size, else the Init result or 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, long flag);
    // Block B (flag non-zero) or block A into out, the blur framebuffer into *fbo; 2 for null out.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* out, CXGLFbo** fbo, long flag);
    XRESULT GetPropEx(_tag_XEffect_DefaultConstant* out, CXGLFbo** fbo);

    XRESULT CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t);
    XRESULT DestroyProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t, long flag);
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* a,
                         _tag_XEffect_DefaultConstant* b, _tag_Ombrix_InputTexture* input,
                         _tag_Ombrix_OutputFbo* output);

    CXGLFbo* GetBlurFbo() { return &m_BlurFbo; }
    CXGLProgram* GetVerProgram() { return &m_VerProgram; }
    long GetRadius() const { return m_lRadius; }
    long GetBlurLevel() const { return m_lLevel; }

protected:
    XRESULT CreatePasses() override;
    void ReleasePasses(long flag) override;

private:
    CXGLProgram m_VerProgram;                  // m_Program is the horizontal program
    _tag_XEffect_DefaultConstant m_sBlockB;    // block A is m_sConstants
    CXGLFbo m_BlurFbo;
    unsigned int m_dwBlurTexture;
    long m_lBlurWidth;
    long m_lBlurHeight;
    long m_lRadius;
    long m_lLevel;
};

VYR_DECLARE_FILTER_SHELL(GaussianBlur, CXGaussianBlurRender);
