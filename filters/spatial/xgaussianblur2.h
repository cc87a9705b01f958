// GaussianBlur2: a blur of adjustable radius (the output description's lAuxParam1; 0 means 20).
// The input is copied, turned as the output will be, into a framebuffer of the input size; a
// horizontal-and-diagonal convolution draws that into a framebuffer n / r of the size, and a
// vertical-and-diagonal convolution stretches it to the output. The level changes nothing.
// The composite filter builds this renderer as its blur part and runs its programs itself.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/spatial/xgaussianblur_recipe.h"
#include "filters/spatial/xspatialpasses.h"

extern const char* g_szGaussianBlur2Filter_VSCode;      // horizontal program
extern const char* g_szGaussianBlur2Filter_BaseFSCode;
extern const char* g_szGaussianBlur2Filter_FSCode;
extern const char* g_szGaussianBlur2Filter_VerVSCode;   // vertical program
extern const char* g_szGaussianBlur2Filter_VerBaseFSCode;
extern const char* g_szGaussianBlur2Filter_VerFSCode;

// The radius a setting of 0 stands for.
#define XGAUSSIANBLUR2_DEFAULT_RADIUS 20L

class XEXPORT CXGaussianBlur2Render : public CXSpatialPassRender {
public:
    CXGaussianBlur2Render();
    ~CXGaussianBlur2Render() override;

    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    // The frame step: SetProp(source size, radius of the output description).
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    using CXProgramTableRender::GetProp;

    // The radius a setting stands for: below 1 (0 and the meaningless negative values) 20.
    static long RadiusFromSetting(long lAuxParam1);

    // As GaussianBlur's, with the weights w0..w3 in [8..11] and w4, w5 in [12], [13].
    XRESULT CalculateBlurParam(long radius, __tag_XSize size, _tag_XEffect_DefaultConstant* block);
    // CalculateBlurParam into the block; the copy framebuffer kept at size and the blur framebuffer
    // at the computed size. The last Init result (blur, else copy) when one was made again, else 0;
    // CalculateBlurParam's 2 (nothing changed) for a radius below 1 or an empty size.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, long radius);
    // The block into out, the blur and the copy framebuffer into *blur and *copy; 2 for null out.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* out, CXGLFbo** blur, CXGLFbo** copy);

    XRESULT CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t);
    XRESULT DestroyProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t, long flag);
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);

    CXGLFbo* GetBlurFbo() { return &m_BlurFbo; }
    CXGLFbo* GetCopyFbo() { return &m_CopyFbo; }
    CXGLProgram* GetVerProgram() { return &m_VerProgram; }
    long GetBlurLevel() const { return m_lLevel; }

protected:
    XRESULT CreatePasses() override;
    void ReleasePasses(long flag) override;

private:
    CXGLProgram m_VerProgram;  // m_Program is the horizontal program, m_sConstants the block
    CXGLFbo m_BlurFbo;
    CXGLFbo m_CopyFbo;
    long m_lBlurWidth;
    long m_lBlurHeight;
    long m_lLevel;
};

VYR_DECLARE_FILTER_SHELL(GaussianBlur2, CXGaussianBlur2Render);
