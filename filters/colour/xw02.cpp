// W02: one tone curve for every channel, then selective colour.
//
// W02's table: one tone curve for every channel.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// W02's table row.
XRESULT XW02_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    static const uint8_t cx[] = {0, 209, 255}, cy[] = {17, 223, 248};
    // The curve builder fails only without memory for its work buffer.
    if (XSundryUtil_MCreateCurveTable(cx, cy, 3, pRows) != 0) return XERR_NO_MEMORY;
    return XERR_NONE;
}

// W02's shader texts.
const char* g_szW02Filter_VSCode = VYR_VS_COMMON;
const char* g_szW02Filter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szW02Filter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.11)
            VYR_CS_REDUCE(b, W1, 8)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 11)
            VYR_CS_ADD(g, W1, 0.22)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.08)
            VYR_CS_REDUCE(b, W3, 8)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 17)
            VYR_CS_BLACKS_ADD(g, 0.01)
            VYR_CS_BLACKS_SCALE(b, 16)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 w02(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 0.0)).r;\n"
    "    c = ColorSelect(c);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(w02);

// W02: the renderer's descriptor and the filter shell.
// W02's table step: untimed, no finished trace; no memory for the table answers 4.
static XRESULT W02_Table(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    return XProgramTable_MakeUntimedRowsTable(pRender, pTable, XW02_BuildTableRows, XW02_TABLE_ROWS, 0, XERR_NO_MEMORY);
}

static const _tag_XProgramTableDesc s_sW02Desc = {
    "CXW02Render",
    &g_szW02Filter_VSCode,
    &g_szW02Filter_BaseFSCode,
    &g_szW02Filter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XW02_TABLE_ROWS, 0, nullptr, W02_Table, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXW02Render, s_sW02Desc)
VYR_DEFINE_FILTER_SHELL(W02);
