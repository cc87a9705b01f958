// Miniature: a tilt-shift look. A band (or a round spot) around a focus centre stays sharp, the
// rest is blurred by a separable kernel of five taps per side three pixels apart (a box, or
// tapering weights), the blend ramping over a transition width; an S-curve with contrast then
// raises the colourfulness while each pixel keeps its brightness. Settings: the output
// description's nEffectParam (filters/spatial/xminiature_recipe.h); the level has no effect.
//
// Three passes through two framebuffers of its own, both at the output description's
// lWidth x lHeight: the input copied (turned as the frame says) into A, A blurred across into B,
// and the last pass (B blurred down, the focus blend with A, the curve) into the output. The
// curve table is rebuilt, into the same texture, in BeginRender after SetProp saw the settings
// change, and again after the GL objects were released.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/spatial/xminiature_recipe.h"
#include "filters/spatial/xspatialpasses.h"
#include "gltoolkit/xglfbo.h"

extern const char* g_szMiniatureFilter_VSCode;      // horizontal program
extern const char* g_szMiniatureFilter_BaseFSCode;
extern const char* g_szMiniatureFilter_FSCode;
extern const char* g_szMiniatureFilter_VerVSCode;   // vertical program
extern const char* g_szMiniatureFilter_VerBaseFSCode;
extern const char* g_szMiniatureFilter_VerFSCode;

class XEXPORT CXMiniatureRender : public CXSpatialPassRender {
public:
    CXMiniatureRender();
    ~CXMiniatureRender() override;

    // The template's steps, then the record of this frame (settings, output width and height),
    // SetProp and, when the update flag is up, the curve table rebuilt; 1 when that fails (the
    // frame is drawn with the table there is).
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;

    using CXProgramTableRender::SetProp;
    // Raises the update flag when any value differs from the stored record, stores it, keeps
    // framebuffers A and B at W x H and fills the constant block. Box kernel: the last
    // framebuffer Init's result (0 when neither was made again); tapering kernel: 0.
    XRESULT SetProp(XEFFECT_MINIATURE_PARAM p);
    // The block copied out and both framebuffers handed out; 2 for a null pOut.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut, CXGLFbo** ppA, CXGLFbo** ppB);
    using CXProgramTableRender::GetProp;
    // The tapering weights for n taps per side into the block; 0.
    XRESULT GaussConvolution(int n, _tag_XEffect_DefaultConstant* pBlock);

    // The curve of the record into the texture (its name kept when it has one); 2 for null.
    XRESULT CreateTableTexture(CXGLTexture* pTable, XEFFECT_MINIATURE_PARAM* p);
    // CreateTableTexture, then the update flag cleared; 2 for null.
    XRESULT UpdateTableTexture(CXGLTexture* pTable, XEFFECT_MINIATURE_PARAM* p);
    // Both programs; with a record also the table (the update flag then cleared).
    XRESULT CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* pTable, XEFFECT_MINIATURE_PARAM* p);
    // Both programs and both table textures released (flag 1 deletes, 0 forgets); the update
    // flag raised, so the next frame builds the table again. 2 for a null argument.
    XRESULT DestroyProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* pTable, long flag);
    // The three passes; 2 for a null layer.
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);

    void SetNeedUpdateTabelTexture(long bNeed) { m_bNeedUpdateTable = bNeed; }
    long IsNeedUpdateTabelTexture() const { return m_bNeedUpdateTable; }
    const XEFFECT_MINIATURE_PARAM& GetParam() const { return m_sParam; }
    CXGLProgram* GetVerProgram() { return &m_VerProgram; }
    long GetBlurRadius() const { return m_lBlurRadius; }

protected:
    XRESULT CreatePasses() override;
    void ReleasePasses(long flag) override;

private:
    // fbo kept at size; a size that failed is not asked of Init again until it changes.
    XRESULT SizeFbo(long index, __tag_XSize size);

    CXGLProgram m_VerProgram;  // m_Program is the horizontal program
    long m_lBlurRadius;
    CXGLFbo m_Fbo[2];          // A, B
    __tag_XSize m_sizeFailed[2];
    XRESULT m_resFailed[2];
    XEFFECT_MINIATURE_PARAM m_sParam;
    long m_bNeedUpdateTable;
};

VYR_DECLARE_FILTER_SHELL(Miniature, CXMiniatureRender);
