// Gorgeous: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xgorgeous.h"
#include "filters/filter_list.h"

// Supplies the renderer with Gorgeous's texts, its row builder and the sizes of its one table. The
// row count must agree with what the builder writes and the shader addresses.
static const _tag_XProgramTableDesc s_sGorgeousDesc = {
    "CXGorgeousRender",
    &g_szGorgeousFilter_VSCode,
    &g_szGorgeousFilter_BaseFSCode,
    &g_szGorgeousFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XGORGEOUS_TABLE_ROWS, XGORGEOUS_WORK_BYTES, XGorgeous_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXGorgeousRender, s_sGorgeousDesc)
VYR_DEFINE_FILTER_SHELL(Gorgeous);
