// Kaleidoscope: fills the picture with mirrored copies of one equilateral triangle of the
// input, inscribed in a circle whose radius, centre and angle come from the output description
// (nEffectParam: radius, centre x, centre y, type, angle, keep-size flag, a seventh value; all
// of radius, centre and angle 0 selects radius 150 around the middle at 15 degrees). The
// geometry lives in a coordinate table (filters/spatial/xkaleidoscope_recipe.h) rebuilt, into
// the same texture, only when the settings that shape it change. Each frame runs three passes:
// the input copied (turned as the frame's angles say) into framebuffer A of the working size,
// A drawn through the table into framebuffer B, B copied to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/spatial/xkaleidoscope_recipe.h"
#include "gltoolkit/xglfbo.h"

extern const char* g_szKaleidoscopeFilter_VSCode;
extern const char* g_szKaleidoscopeFilter_BaseFSCode;
extern const char* g_szKaleidoscopeFilter_FSCode;

class XEXPORT CXKaleidoscopeRender : public CXProgramTableRender {
public:
    CXKaleidoscopeRender();
    ~CXKaleidoscopeRender() override;

    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    // The template's steps, then this frame's record (XKaleidoscope_MakeParam), SetProp and,
    // when the update flag is up, the table rebuilt; 1 when that fails (the frame is drawn with
    // the table there is).
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;

    using CXProgramTableRender::SetProp;
    // Raises the update flag when the record makes another table, stores it, fills the constant
    // block and, unless the keep-size flag is set, gives framebuffers A and B the working size
    // where theirs differs (framebuffers that have no storage yet get it in any case). Answers
    // the last framebuffer Init's result, else 0.
    XRESULT SetProp(XEFFECT_KALEIDOSCOPE_PARAM p);
    // Copies the constant block out and hands out both framebuffers; 2 for a null pOut.
    XRESULT GetRenderProp(_tag_XEffect_DefaultConstant* pOut, CXGLFbo** ppA, CXGLFbo** ppB);

    // Builds the coordinate table of the record into the texture (its name kept when it has one).
    XRESULT CreateTableTexture(CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p);
    // CreateTableTexture, then the update flag cleared (also after a failure); 2 for null.
    XRESULT UpdateTableTexture(CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p);
    // The program; with a record also the table (the update flag then cleared).
    XRESULT CreateProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p);
    // Raises the update flag and releases program and table (flag 1 deletes, 0 forgets).
    XRESULT DestroyProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, long lFlag);
    // The three passes; 2 for a null argument.
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* constants,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);

    void SetNeedUpdateTabelTexture(long bNeed) { m_bNeedUpdateTable = bNeed; }
    long IsNeedUpdateTabelTexture() const { return m_bNeedUpdateTable; }
    const XEFFECT_KALEIDOSCOPE_PARAM& GetParam() const { return m_sParam; }

private:
    XRESULT SizeFbo(long index, __tag_XSize size, long bKeepSize);
    void ForgetFbos(long bDestroy);

    XEFFECT_KALEIDOSCOPE_PARAM m_sParam;
    long m_bNeedUpdateTable;
    CXGLFbo m_Fbo[2];             // A, B
    __tag_XSize m_sizeAsked[2];   // the size last asked of each framebuffer's Init
    long m_bFboFailed[2];         // that Init failed: not asked again for the same size
};

VYR_DECLARE_FILTER_SHELL(Kaleidoscope, CXKaleidoscopeRender);
