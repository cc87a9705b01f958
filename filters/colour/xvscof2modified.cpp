// VSCof2Modified: faded cool film through its colour cube.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// VSCof2Modified's shader texts.
const char* g_szVSCof2ModifiedFilter_VSCode = VYR_VS_THREE_COMPONENT;
const char* g_szVSCof2ModifiedFilter_BaseFSCode = VYR_FS_BASE_NO_PARAM;
const char* g_szVSCof2ModifiedFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable)
    VYR_FS_MAIN(func);

// VSCof2Modified: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sVSCof2ModifiedDesc = {
    "CXVSCof2ModifiedRender",
    &g_szVSCof2ModifiedFilter_VSCode,
    &g_szVSCof2ModifiedFilter_BaseFSCode,
    &g_szVSCof2ModifiedFilter_FSCode,
    1,
    {VYR_CUBE_TABLE(VSCOF2MODIFIEDMASK)},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXVSCof2ModifiedRender, s_sVSCof2ModifiedDesc)
VYR_DEFINE_FILTER_SHELL(VSCof2Modified);
