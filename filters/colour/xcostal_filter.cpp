// Costal: the renderer's descriptor and the filter shell.
#include "filters/colour/xcostal.h"
#include "filters/filter_list.h"

// Ties the shader texts to a renderer whose only table is the compiled-in COSTALMASK cube, so no
// row builder or constants are needed.
static const _tag_XProgramTableDesc s_sCostalDesc = {
    "CXCostalRender",
    &g_szCostalFilter_VSCode,
    &g_szCostalFilter_BaseFSCode,
    &g_szCostalFilter_FSCode,
    1,
    {VYR_CUBE_TABLE(COSTALMASK)},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXCostalRender, s_sCostalDesc)
VYR_DEFINE_FILTER_SHELL(Costal);
