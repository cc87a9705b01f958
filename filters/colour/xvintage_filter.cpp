// Vintage: the renderer's descriptor and the filter shell.
#include "filters/colour/xvintage.h"
#include "filters/filter_list.h"

// Describes a renderer with one three-row table and no constants; its 768 bytes of scratch hold
// the clip table that XVintage_BuildTableRows clamps through.
static const _tag_XProgramTableDesc s_sVintageDesc = {
    "CXVintageRender",
    &g_szVintageFilter_VSCode,
    &g_szVintageFilter_BaseFSCode,
    &g_szVintageFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XVINTAGE_TABLE_ROWS, XVINTAGE_WORK_BYTES, XVintage_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXVintageRender, s_sVintageDesc)
VYR_DEFINE_FILTER_SHELL(Vintage);
