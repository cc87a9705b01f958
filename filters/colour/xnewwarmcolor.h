// NewWarmColor: a warm grade through four rows (a brightening curve for every channel, then a
// gamma row each for red, green and blue), always at full strength. NewWarmColorModified and
// NewWarmColorModified2 share the rows and differ around them.
//
// The three renderers trace their draw as "RenderLayer(): finished, lVtxCount=%ld, ..." and
// make their table texture themselves: no trace on success, their own error trace on failure
// (the texture is left as the upload left it).
#pragma once

#include "filters/colour/xnewwarmcolor_recipe.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"

extern const char* g_szNewWarmColorFilter_VSCode;
extern const char* g_szNewWarmColorFilter_BaseFSCode;
extern const char* g_szNewWarmColorFilter_FSCode;

// What the three NewWarmColor renderers share: their draw trace.
class XEXPORT CXNewWarmColorBaseRender : public CXProgramTableRender {
public:
    explicit CXNewWarmColorBaseRender(const _tag_XProgramTableDesc* pDesc) : CXProgramTableRender(pDesc) {}
    ~CXNewWarmColorBaseRender() override {}
    void TraceRenderFinished(const _tag_XIRender_LayerInfo* layer, long lCostMs) override;
};

// The table step of the three: lRows rows from pfnRows (with a zeroed work buffer of lWorkBytes)
// made into a grey texture with nearest sampling. Without memory for the table: the texture
// released and 4; without memory for the work buffer: -1, nothing touched. A failing recipe or
// upload answers its code after the error trace.
XRESULT XNewWarmColor_MakeTable(CXProgramTableRender* pRender, CXGLTexture* pTable, PFN_XBuildTableRows pfnRows,
                                long lRows, long lWorkBytes);

#define VYR_DECLARE_NEWWARMCOLOR_RENDER(RenderClass)                 \
    class XEXPORT RenderClass : public CXNewWarmColorBaseRender {    \
    public:                                                          \
        RenderClass();                                               \
        ~RenderClass() override;                                     \
    }

VYR_DECLARE_NEWWARMCOLOR_RENDER(CXNewWarmColorRender);
VYR_DECLARE_FILTER_SHELL(NewWarmColor, CXNewWarmColorRender);
