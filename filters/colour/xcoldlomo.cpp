// ColdLomo: two overlay pictures over the frame through a 2-D overlay lookup, cooled by two tone
// curves of the same lookup image (resource files "warmlomo_1200x800.data" and
// "coldlomo_256x258.data"); alpha 1.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xoverlayimage.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// ColdLomo's shader texts: table 0 holds two overlay pictures side by side, table 1 a 2-D
// overlay lookup in its upper rows and the tone curves in its last row.
const char* g_szColdLomoFilter_VSCode = VYR_VS_COMMON;
const char* g_szColdLomoFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
const char* g_szColdLomoFilter_FSCode =
    // Per channel: the lookup at (overlay value, colour value * 255/257), weighted k against b.
    "vec3 OverlayEx(vec3 b, vec3 base, float k)\n"
    "{\n"
    "    vec3 o;\n"
    "    o.r = texture2D(sampler2DEffectTable1, vec2(base.r, b.r * (255.0 / 257.0))).r;\n"
    "    o.g = texture2D(sampler2DEffectTable1, vec2(base.g, b.g * (255.0 / 257.0))).r;\n"
    "    o.b = texture2D(sampler2DEffectTable1, vec2(base.b, b.b * (255.0 / 257.0))).r;\n"
    "    return o * k + (1.0 - k) * b;\n"
    "}\n"
    "vec4 ColdLomo(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 m;\n"
    "    m.r = texture2D(sampler2DEffectTable1, vec2(colour.r, 1.0)).r;\n"
    "    m.g = texture2D(sampler2DEffectTable1, vec2(colour.g, 1.0)).g;\n"
    "    m.b = texture2D(sampler2DEffectTable1, vec2(colour.b, 1.0)).b;\n"
    "    vec3 x = mix(colour.rgb, m, u_effectParam.x);\n"
    "    vec3 y = OverlayEx(x, texture2D(sampler2DEffectTable, vec2(coord.x * 0.5, coord.y)).rgb, 0.3);\n"
    "    y = OverlayEx(y, texture2D(sampler2DEffectTable, vec2(coord.x * 0.5 + 0.5, coord.y)).rgb, 0.4);\n"
    "    vec3 z;\n"
    "    z.r = texture2D(sampler2DEffectTable1, vec2(y.r, 256.0 / 257.0)).r;\n"
    "    z.g = texture2D(sampler2DEffectTable1, vec2(y.g, 256.0 / 257.0)).r;\n"
    "    z.b = texture2D(sampler2DEffectTable1, vec2(y.b, 256.0 / 257.0)).r;\n"
    "    return vec4(mix(x, z, u_effectParam.y), 1.0);\n"
    "}\n"
    VYR_FS_MAIN(ColdLomo);

// ColdLomo: the renderer's descriptor, its table hooks and the filter shell.
// Table 0: the two overlay pictures. The constant block (0.6, 0.5, 0, 0) is set here, once the
// program exists and before the tables, and stays so until the renderer is gone.
static XRESULT ColdLomo_Table0(CXProgramTableRender* r, CXGLTexture* t) {
    _tag_XEffect_DefaultConstant* k = r->GetConstants();
    k->fEffectParam[0] = 0.6f;
    k->fEffectParam[1] = 0.5f;
    k->fEffectParam[2] = 0.0f;
    k->fEffectParam[3] = 0.0f;
    return XOverlay_LoadResImage(r, t, "warmlomo_1200x800.data", XOVERLAY_NOUNS_PNG);
}

// Table 1: the 2-D overlay lookup with the tone curves in its last row.
static XRESULT ColdLomo_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "coldlomo_256x258.data", XOVERLAY_NOUNS_PNG);
}

static const _tag_XProgramTableDesc s_sColdLomoDesc = {
    "CXColdLomoRender",
    &g_szColdLomoFilter_VSCode,
    &g_szColdLomoFilter_BaseFSCode,
    &g_szColdLomoFilter_FSCode,
    2,
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, ColdLomo_Table0, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, ColdLomo_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,  // handed to the pass; never refilled per frame
    nullptr,
    0,
};

VYR_DEFINE_RESDIR_TABLE_RENDER(CXColdLomoRender, s_sColdLomoDesc)
VYR_DEFINE_FILTER_SHELL(ColdLomo);
