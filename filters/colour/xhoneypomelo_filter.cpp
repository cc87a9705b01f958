// HoneyPomelo: the renderer's descriptor and the filter shell.
#include "filters/colour/xhoneypomelo.h"
#include "filters/filter_list.h"

static const _tag_XProgramTableDesc s_sHoneyPomeloDesc = {
    "CXHoneyPomeloRender",
    &g_szHoneyPomeloFilter_VSCode,
    &g_szHoneyPomeloFilter_BaseFSCode,
    &g_szHoneyPomeloFilter_FSCode,
    2,
    // Table 0 is declared by the fragment text but never read: it stays empty.
    {VYR_CUBE_NO_TABLE,
     VYR_CUBE_TABLE(HONEYPOMELOMASK)},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXHoneyPomeloRender, s_sHoneyPomeloDesc)
VYR_DEFINE_FILTER_SHELL(HoneyPomelo);
