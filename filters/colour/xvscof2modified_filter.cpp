// VSCof2Modified: the renderer's descriptor and the filter shell.
#include "filters/colour/xvscof2modified.h"
#include "filters/filter_list.h"

// Gives the renderer its name, shader texts and one colour-cube table, with no constants callback.
// It holds addresses of the text pointers, so a reader dereferences once more.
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
