// SnowBaby: the renderer's descriptor and the filter shell.
#include "filters/colour/xsnowbaby.h"
#include "filters/filter_list.h"

static const _tag_XProgramTableDesc s_sSnowBabyDesc = {
    "CXSnowBabyRender",
    &g_szSnowBabyFilter_VSCode,
    &g_szSnowBabyFilter_BaseFSCode,
    &g_szSnowBabyFilter_FSCode,
    2,
    // Table 0 is declared by the fragment text but never read: it stays empty.
    {VYR_CUBE_NO_TABLE,
     VYR_CUBE_TABLE(SNOWBABYMASK)},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXSnowBabyRender, s_sSnowBabyDesc)
VYR_DEFINE_FILTER_SHELL(SnowBaby);
