// Nature: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xnature.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Feeds the shared table renderer one four-row table, built in place without work memory, and the
// three shader texts. The release and reset overrides run the base class's steps but always answer
// success.
static const _tag_XProgramTableDesc s_sNatureDesc = {
    "CXNatureRender",
    &g_szNatureFilter_VSCode,
    &g_szNatureFilter_BaseFSCode,
    &g_szNatureFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XNATURE_TABLE_ROWS, XNATURE_WORK_BYTES, XNature_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXNatureRender::CXNatureRender() : CXProgramTableRender(&s_sNatureDesc) {}
CXNatureRender::~CXNatureRender() {}

XRESULT CXNatureRender::DestroyGlResource() {
    CXProgramTableRender::DestroyGlResource();
    return XERR_NONE;
}

// As on release, the base class's code stops here and the caller sees XERR_NONE.
XRESULT CXNatureRender::ResetGlResource() {
    CXProgramTableRender::ResetGlResource();
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Nature);
