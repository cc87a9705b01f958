// T01Modified: the renderer's descriptor and the filter shell.
#include "filters/colour/xt01modified.h"
#include "filters/filter_list.h"

// Describes a renderer with one seven-row table and no constants. The table is built on the CPU by
// XT01Modified_BuildTableRows, which needs three rows of scratch for its intermediate curves.
static const _tag_XProgramTableDesc s_sT01ModifiedDesc = {
    "CXT01ModifiedRender",
    &g_szT01ModifiedFilter_VSCode,
    &g_szT01ModifiedFilter_BaseFSCode,
    &g_szT01ModifiedFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XT01MODIFIED_TABLE_ROWS, XT01MODIFIED_WORK_BYTES, XT01Modified_BuildTableRows, nullptr, nullptr,
      0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXT01ModifiedRender, s_sT01ModifiedDesc)
VYR_DEFINE_FILTER_SHELL(T01Modified);
