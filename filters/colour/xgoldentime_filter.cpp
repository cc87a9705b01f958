// GoldenTime: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xgoldentime.h"
#include "filters/filter_list.h"

// Hands the renderer GoldenTime's texts and its table of five rows. The work size is 0, as the
// builder writes straight into the rows and leaves its work argument unnamed.
static const _tag_XProgramTableDesc s_sGoldenTimeDesc = {
    "CXGoldenTimeRender",
    &g_szGoldenTimeFilter_VSCode,
    &g_szGoldenTimeFilter_BaseFSCode,
    &g_szGoldenTimeFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XGOLDENTIME_TABLE_ROWS, XGOLDENTIME_WORK_BYTES, XGoldenTime_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXGoldenTimeRender, s_sGoldenTimeDesc)
VYR_DEFINE_FILTER_SHELL(GoldenTime);
