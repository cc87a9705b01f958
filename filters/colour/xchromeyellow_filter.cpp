// ChromeYellow: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xchromeyellow.h"
#include "filters/filter_list.h"

// Ties the shader texts to a renderer with one six-row table; the row count must match both what
// XChromeYellow_BuildTableRows writes and the steps of 0.2 in which the fragment text addresses
// the rows.
static const _tag_XProgramTableDesc s_sChromeYellowDesc = {
    "CXChromeYellowRender",
    &g_szChromeYellowFilter_VSCode,
    &g_szChromeYellowFilter_BaseFSCode,
    &g_szChromeYellowFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XCHROMEYELLOW_TABLE_ROWS, XCHROMEYELLOW_WORK_BYTES, XChromeYellow_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXChromeYellowRender, s_sChromeYellowDesc)
VYR_DEFINE_FILTER_SHELL(ChromeYellow);
