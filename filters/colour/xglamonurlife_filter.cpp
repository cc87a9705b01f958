// GlamonurLife: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xglamonurlife.h"
#include "filters/filter_list.h"

// Describes GlamonurLife's single seven-row table and its shader texts to the renderer. The work
// size is 0 because the row builder ignores its second argument. The descriptor must stand before
// the macro that names it.
static const _tag_XProgramTableDesc s_sGlamonurLifeDesc = {
    "CXGlamourLifeRender",
    &g_szGlamonurLifeFilter_VSCode,
    &g_szGlamonurLifeFilter_BaseFSCode,
    &g_szGlamonurLifeFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XGLAMONURLIFE_TABLE_ROWS, 0, XGlamonurLife_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXGlamourLifeRender, s_sGlamonurLifeDesc)
VYR_DEFINE_FILTER_SHELL(GlamonurLife);
