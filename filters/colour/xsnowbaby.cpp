// SnowBaby: bright clean cool colours through its colour cube (read through the second table sampler).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// SnowBaby's shader texts.
const char* g_szSnowBabyFilter_VSCode = VYR_VS_COMMON;
const char* g_szSnowBabyFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
const char* g_szSnowBabyFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable1)
    VYR_FS_MAIN(func);

// SnowBaby: the renderer's descriptor and the filter shell.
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
