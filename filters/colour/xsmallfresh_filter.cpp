// SmallFresh: the renderer's descriptor and the filter shell.
#include "filters/colour/xsmallfresh.h"
#include "filters/filter_list.h"

// Describes a renderer with one three-row table, built on the CPU with six rows of scratch, and no
// constants. The shader texts are held by address because another file defines them.
static const _tag_XProgramTableDesc s_sSmallFreshDesc = {
    "CXSmallFreshRender",
    &g_szSmallFreshFilter_VSCode,
    &g_szSmallFreshFilter_BaseFSCode,
    &g_szSmallFreshFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XSMALLFRESH_TABLE_ROWS, XSMALLFRESH_WORK_BYTES, XSmallFresh_BuildTableRows, nullptr, nullptr, 0,
      nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXSmallFreshRender, s_sSmallFreshDesc)
VYR_DEFINE_FILTER_SHELL(SmallFresh);
