// TolamColor: the renderer's descriptor and the filter shell.
#include "filters/colour/xtolamcolor.h"
#include "filters/filter_list.h"

// Describes a renderer with one nine-row table and no constants. The work size is 0 because
// XTolamColor_BuildTableRows writes its rows directly into the output and ignores pWork.
static const _tag_XProgramTableDesc s_sTolamColorDesc = {
    "CXTolamColorRender",
    &g_szTolamColorFilter_VSCode,
    &g_szTolamColorFilter_BaseFSCode,
    &g_szTolamColorFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XTOLAMCOLOR_TABLE_ROWS, 0, XTolamColor_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXTolamColorRender, s_sTolamColorDesc)
VYR_DEFINE_FILTER_SHELL(TolamColor);
