// NewWarmColorModified: the NewWarmColor rows read at other heights, then the saturation taken
// down (linear form, -0.4); always at full strength.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// NewWarmColorModified's shader texts.
const char* g_szNewWarmColorModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szNewWarmColorModifiedFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// Row 0 is fetched first for every channel because rows 1 to 3 are indexed by its output. With
// four rows and nearest sampling a height h picks row floor(h * 4): 0.33 gives 1.32, row 1 for
// red, and 0.66 gives 2.64, row 2 for green. Height 1.0 is the top edge, so blue reaches row 3
// only under edge clamping. Another row count would shift which rows these heights hit.
const char* g_szNewWarmColorModifiedFilter_FSCode =
    VYR_GLSL_SATURATION_LINEAR
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r;\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 0.33)).r, 0.0, 1.0);\n"
    "    c.g = clamp(texture2D(sampler2DEffectTable, vec2(c.g, 0.66)).r, 0.0, 1.0);\n"
    "    c.b = clamp(texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r, 0.0, 1.0);\n"
    "    c = Saturation(c, -0.4);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(func);

// NewWarmColorModified: the renderer's descriptor and the filter shell.
static XRESULT NewWarmColorModified_Table(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    // The work size is 0 because this row builder ignores its work buffer.
    return XNewWarmColor_MakeTable(pRender, pTable, XNewWarmColor_BuildTableRows, XNEWWARMCOLOR_TABLE_ROWS, 0);
}

static const _tag_XProgramTableDesc s_sNewWarmColorModifiedDesc = {
    "CXNewWarmColorModifiedRender",
    &g_szNewWarmColorModifiedFilter_VSCode,
    &g_szNewWarmColorModifiedFilter_BaseFSCode,
    &g_szNewWarmColorModifiedFilter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XNEWWARMCOLOR_TABLE_ROWS, 0, nullptr, NewWarmColorModified_Table, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    XPROGRAMTABLE_TRACE_NO_COSTTIME,
};

// The descriptor is passed by address and TraceRenderFinished later reads the render name through
// m_pDesc, so it must outlive the renderer.
CXNewWarmColorModifiedRender::CXNewWarmColorModifiedRender() : CXNewWarmColorBaseRender(&s_sNewWarmColorModifiedDesc) {}
CXNewWarmColorModifiedRender::~CXNewWarmColorModifiedRender() {}

VYR_DEFINE_FILTER_SHELL(NewWarmColorModified);
