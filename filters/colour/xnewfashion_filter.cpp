// Newfashion: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xnewfashion.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Runs a one-row table renderer whose create, release and reset report a base-class failure to
// XOS_ThrowException. The row comes from XNewfashion_BuildTableRows, which needs no work memory.
static const _tag_XProgramTableDesc s_sNewfashionDesc = {
    "CXNewfashionRender",
    &g_szNewfashionFilter_VSCode,
    &g_szNewfashionFilter_BaseFSCode,
    &g_szNewfashionFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XNEWFASHION_TABLE_ROWS, XNEWFASHION_WORK_BYTES, XNewfashion_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXNewfashionRender::CXNewfashionRender() : CXProgramTableRender(&s_sNewfashionDesc) {}
CXNewfashionRender::~CXNewfashionRender() {}

// If the hook returns, the caller still gets the base class's own code, unlike in release and
// reset below.
XRESULT CXNewfashionRender::CreateGlResource(_tag_XIRender_Param* p) {
    XRESULT res = CXProgramTableRender::CreateGlResource(p);
    if (res != XERR_NONE) XOS_ThrowException();
    return res;
}

XRESULT CXNewfashionRender::DestroyGlResource() {
    if (CXProgramTableRender::DestroyGlResource() != XERR_NONE) XOS_ThrowException();
    return XERR_NONE;
}

// A failed reset reaches the hook only; the answer is XERR_NONE.
XRESULT CXNewfashionRender::ResetGlResource() {
    if (CXProgramTableRender::ResetGlResource() != XERR_NONE) XOS_ThrowException();
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Newfashion);
