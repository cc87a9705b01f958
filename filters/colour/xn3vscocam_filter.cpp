// N3vscocam: the renderer's descriptor, its hooks and the filter shell.
#include "filters/colour/xn3vscocam.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

static const _tag_XProgramTableDesc s_sN3vscocamDesc = {
    "CXN3vscocamRender",
    &g_szN3vscocamFilter_VSCode,
    &g_szN3vscocamFilter_BaseFSCode,
    &g_szN3vscocamFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XN3VSCOCAM_TABLE_ROWS, XN3VSCOCAM_WORK_BYTES, XN3vscocam_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    // The constant block stays zero: handed to the pass every frame, read by no uniform.
    XCONSTANTS_PASSED,
    nullptr,
    0,
};

CXN3vscocamRender::CXN3vscocamRender() : CXProgramTableRender(&s_sN3vscocamDesc) {}
CXN3vscocamRender::~CXN3vscocamRender() {}

XRESULT CXN3vscocamRender::DestroyGlResource() {
    CXProgramTableRender::DestroyGlResource();
    return XERR_NONE;
}

XRESULT CXN3vscocamRender::ResetGlResource() {
    CXProgramTableRender::ResetGlResource();
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(N3vscocam);
