// InstasizeTokyo: contrasty city-night colours through its colour cube.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// InstasizeTokyo's shader texts.
const char* g_szInstasizeTokyoFilter_VSCode = VYR_VS_COMMON;
const char* g_szInstasizeTokyoFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szInstasizeTokyoFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable)
    VYR_FS_MAIN(func);

// InstasizeTokyo: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sInstasizeTokyoDesc = {
    "CXInstasizeTokyoRender",
    &g_szInstasizeTokyoFilter_VSCode,
    &g_szInstasizeTokyoFilter_BaseFSCode,
    &g_szInstasizeTokyoFilter_FSCode,
    1,
    {VYR_CUBE_TABLE(INSTASIZETOKYOMASK)},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXInstasizeTokyoRender, s_sInstasizeTokyoDesc)
VYR_DEFINE_FILTER_SHELL(InstasizeTokyo);
