// Mosaic: pixelates into square blocks whose side is a power of two (the output description's
// nEffectParam[0], 8 when 0), one pass from the input texture through a region table of the
// frame's size (a texel whose red is 0 is pixelated; the table is all zeros). The table is
// rebuilt, into the same texture, only when the block size or the frame size changes. The level
// has no effect.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/spatial/xmosaic_recipe.h"

extern const char* g_szMosaicFilter_VSCode;
extern const char* g_szMosaicFilter_BaseFSCode;
extern const char* g_szMosaicFilter_FSCode;

class XEXPORT CXMosaicRender : public CXProgramTableRender {
public:
    CXMosaicRender();
    ~CXMosaicRender() override;

    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    // The template's steps, then the record of this frame (block size, frame size), SetProp and,
    // when the update flag is up, the table rebuilt; 1 when that fails (the frame is drawn with
    // the table there is).
    XRESULT BeginRender(_tag_XIRender_Param* p) override;

    using CXProgramTableRender::SetProp;
    using CXProgramTableRender::GetProp;
    // Raises the update flag when the record differs from the stored one in any field, stores
    // it and fills the constant block; 0.
    XRESULT SetProp(XEFFECT_MOSAIC_PARAM p);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);

    // The region table of the record's size into the texture (its name kept when it has one).
    XRESULT CreateTableTexture(CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p);
    // CreateTableTexture, then the update flag cleared (also after a failure); 2 for null.
    XRESULT UpdateTableTexture(CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p);
    // The program; with a record also the table (the update flag then cleared).
    XRESULT CreateProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p);
    // Raises the update flag and releases program and texture (flag 1 deletes, 0 forgets).
    XRESULT DestroyProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, long lFlag);

    void SetNeedUpdateTabelTexture(long bNeed) { m_bNeedUpdateTable = bNeed; }
    long IsNeedUpdateTabelTexture() const { return m_bNeedUpdateTable; }
    const XEFFECT_MOSAIC_PARAM& GetParam() const { return m_sParam; }

private:
    XEFFECT_MOSAIC_PARAM m_sParam;
    long m_bNeedUpdateTable;
};

VYR_DECLARE_FILTER_SHELL(Mosaic, CXMosaicRender);
