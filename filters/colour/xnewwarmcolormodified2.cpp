// NewWarmColorModified2: the NewWarmColor rows composed with a colour balance (green and blue
// middles lowered), a saturation lift of 0.2 and a contrast row; always at full strength.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// NewWarmColorModified2's shader texts.
const char* g_szNewWarmColorModified2Filter_VSCode = VYR_VS_COMMON;
const char* g_szNewWarmColorModified2Filter_BaseFSCode = VYR_FS_BASE_COMMON;
// One fetch per channel covers the whole composed chain of brightening, gamma and colour balance.
// Saturation mixes the channels, so the contrast row cannot be folded into that fetch and is read
// afterwards. With five rows and nearest sampling, 0.25 * 5 = 1.25, 0.5 * 5 = 2.5 and 0.75 * 5 =
// 3.75 fall inside rows 1, 2 and 3. With four rows they would land exactly on row borders, so the
// unread fifth row matters.
const char* g_szNewWarmColorModified2Filter_FSCode =
    VYR_GLSL_SATURATION
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r, 0.0, 1.0);\n"
    "    c.g = clamp(texture2D(sampler2DEffectTable, vec2(c.g, 0.25)).r, 0.0, 1.0);\n"
    "    c.b = clamp(texture2D(sampler2DEffectTable, vec2(c.b, 0.5)).r, 0.0, 1.0);\n"
    "    c = Saturation(c, 0.2);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.75)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.75)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.75)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(func);

// NewWarmColorModified2: the renderer's descriptor and the filter shell.
static XRESULT NewWarmColorModified2_Table(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    // The work buffer is required here, as the builder rejects a null one: it holds 4 + 3 = 7
    // rows, the shared rows followed by the three colour balance rows.
    return XNewWarmColor_MakeTable(pRender, pTable, XNewWarmColorModified2_BuildTableRows,
                                   XNEWWARMCOLORMODIFIED2_TABLE_ROWS, XNEWWARMCOLORMODIFIED2_WORK_BYTES);
}

static const _tag_XProgramTableDesc s_sNewWarmColorModified2Desc = {
    "CXNewWarmColorModified2Render",
    &g_szNewWarmColorModified2Filter_VSCode,
    &g_szNewWarmColorModified2Filter_BaseFSCode,
    &g_szNewWarmColorModified2Filter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XNEWWARMCOLORMODIFIED2_TABLE_ROWS, 0, nullptr, NewWarmColorModified2_Table, nullptr, 0, nullptr,
      0}},
    XCONSTANTS_NONE,
    nullptr,
    XPROGRAMTABLE_TRACE_NO_COSTTIME,
};

CXNewWarmColorModified2Render::CXNewWarmColorModified2Render()
    : CXNewWarmColorBaseRender(&s_sNewWarmColorModified2Desc) {}
CXNewWarmColorModified2Render::~CXNewWarmColorModified2Render() {}

VYR_DEFINE_FILTER_SHELL(NewWarmColorModified2);
