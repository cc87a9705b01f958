// NewWarmColorModified2: the renderer's descriptor and the filter shell.
#include "filters/colour/xnewwarmcolormodified2.h"

#include "filters/filter_list.h"

// Makes a five-row table for the shared NewWarmColor renderer base by passing its own recipe to
// XNewWarmColor_MakeTable. The seven work rows, 7 * 256 = 1792 bytes, hold the intermediate curves
// and are gone after the call.
static XRESULT NewWarmColorModified2_Table(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    return XNewWarmColor_MakeTable(pRender, pTable, XNewWarmColorModified2_BuildTableRows,
                                   XNEWWARMCOLORMODIFIED2_TABLE_ROWS, XNEWWARMCOLORMODIFIED2_WORK_BYTES);
}

// The work size here is 0 because the build step above passes its own to XNewWarmColor_MakeTable.
static const _tag_XProgramTableDesc s_sNewWarmColorModified2Desc = {
    "CXNewWarmColorModified2Render",
    &g_szNewWarmColorModified2Filter_VSCode,
    &g_szNewWarmColorModified2Filter_BaseFSCode,
    &g_szNewWarmColorModified2Filter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XNEWWARMCOLORMODIFIED2_TABLE_ROWS, 0, nullptr, NewWarmColorModified2_Table, nullptr, 0, nullptr,
      0}},
    XCONSTANTS_NONE,
    nullptr,
    1,  // the creation trace carries no cost time
};

CXNewWarmColorModified2Render::CXNewWarmColorModified2Render()
    : CXNewWarmColorBaseRender(&s_sNewWarmColorModified2Desc) {}
CXNewWarmColorModified2Render::~CXNewWarmColorModified2Render() {}

VYR_DEFINE_FILTER_SHELL(NewWarmColorModified2);
