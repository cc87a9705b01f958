// NewColorBoots: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xnewcolorboots.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Describes one five-row table, filled by XNewColorBoots_BuildTableRows without work memory, and
// the shader texts that read it. The constructor hands this descriptor to the shared table
// renderer, which does the work; the release and reset overrides only settle the answer.
static const _tag_XProgramTableDesc s_sNewColorBootsDesc = {
    "CXNewColorBootsRender",
    &g_szNewColorBootsFilter_VSCode,
    &g_szNewColorBootsFilter_BaseFSCode,
    &g_szNewColorBootsFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XNEWCOLORBOOTS_TABLE_ROWS, XNEWCOLORBOOTS_WORK_BYTES, XNewColorBoots_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXNewColorBootsRender::CXNewColorBootsRender() : CXProgramTableRender(&s_sNewColorBootsDesc) {}
CXNewColorBootsRender::~CXNewColorBootsRender() {}

XRESULT CXNewColorBootsRender::DestroyGlResource() {
    CXProgramTableRender::DestroyGlResource();
    return XERR_NONE;
}

// Like release, reset drops the base class's code and answers XERR_NONE.
XRESULT CXNewColorBootsRender::ResetGlResource() {
    CXProgramTableRender::ResetGlResource();
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(NewColorBoots);
