// N3VsInit: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xn3vsinit.h"
#include "filters/filter_list.h"

// Gives the shared table renderer this look's data: three shader texts, held by the address of
// their pointers, and one table that XN3VsInit_BuildTableRows fills using 3584 work bytes.
static const _tag_XProgramTableDesc s_sN3VsInitDesc = {
    "CXN3VsInitRender",
    &g_szN3VsInitFilter_VSCode,
    &g_szN3VsInitFilter_BaseFSCode,
    &g_szN3VsInitFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XN3VSINIT_TABLE_ROWS, XN3VSINIT_WORK_BYTES, XN3VsInit_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXN3VsInitRender, s_sN3VsInitDesc)
VYR_DEFINE_FILTER_SHELL(N3VsInit);
