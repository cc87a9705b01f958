// Fleeting: a blow-out picture and a 2-D lookup, then three map rows, from two images compiled
// into the library; alpha 1.
#include "filters/colour/xcolourfilters.h"

#include "assets/fleeting/xfleetingassets.h"
#include "filters/common/xoverlayimage.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Fleeting's shader texts: table 0 holds a blow-out picture in its upper half and a 2-D lookup in
// its lower half, table 1 three map rows (red, green, blue).
const char* g_szFleetingFilter_VSCode = VYR_VS_COMMON;
const char* g_szFleetingFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
const char* g_szFleetingFilter_FSCode =
    "vec4 fleeting(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 bb = texture2D(sampler2DEffectTable,\n"
    "                        vec2(clamp(coord.x, 0.0, 1.0), clamp(coord.y * 0.5, 0.0, 0.5))).rgb;\n"
    "    vec3 m;\n"
    "    m.r = texture2D(sampler2DEffectTable,\n"
    "                    vec2(clamp(bb.r, 0.0, 1.0), clamp(colour.r * 0.5 + 0.5, 0.5, 1.0))).r;\n"
    "    m.g = texture2D(sampler2DEffectTable,\n"
    "                    vec2(clamp(bb.g, 0.0, 1.0), clamp(colour.g * 0.5 + 0.5, 0.5, 1.0))).g;\n"
    "    m.b = texture2D(sampler2DEffectTable,\n"
    "                    vec2(clamp(bb.b, 0.0, 1.0), clamp(colour.b * 0.5 + 0.5, 0.5, 1.0))).b;\n"
    "    return vec4(texture2D(sampler2DEffectTable1, vec2(m.r, 0.16666)).r,\n"
    "                texture2D(sampler2DEffectTable1, vec2(m.g, 0.5)).g,\n"
    "                texture2D(sampler2DEffectTable1, vec2(m.b, 0.83333)).b, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(fleeting);

// Fleeting: the renderer's descriptor, its table hooks and the filter shell. Both tables are
// images compiled into the library (assets/fleeting); the render size follows the output
// rectangle on every frame (the template's BeginRender), so a read-back takes the current size.
static XRESULT Fleeting_LoadImage(CXProgramTableRender* r, CXGLTexture* t, long index) {
    const _tag_XProgramTableTable& e = r->GetDesc()->sTable[index];
    return XOverlay_LoadBufImage(r, t, e.pImage, e.lImageBytes);
}

// Table 0: fleeting_data1 (the blow-out picture over the 2-D lookup).
static XRESULT Fleeting_Table0(CXProgramTableRender* r, CXGLTexture* t) {
    return Fleeting_LoadImage(r, t, 0);
}

// Table 1: fleeting_data2 (the three map rows). The finished trace, once both are made, reports
// the time of both.
static XRESULT Fleeting_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return Fleeting_LoadImage(r, t, 1);
}

// The images' bytes stand in the descriptor, where the hooks (and the tests) find them.
static const _tag_XProgramTableDesc s_sFleetingDesc = {
    "CXFleetingRender",
    &g_szFleetingFilter_VSCode,
    &g_szFleetingFilter_BaseFSCode,
    &g_szFleetingFilter_FSCode,
    2,
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, Fleeting_Table0, fleeting_data1, fleeting_data1_BYTES, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, Fleeting_Table1, fleeting_data2, fleeting_data2_BYTES, nullptr, 0}},
    XCONSTANTS_PASSED,  // the block stays zero: the fragment text reads none of it
    nullptr,
    XPROGRAMTABLE_TRACE_TEXTURES_FINISHED,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXFleetingRender, s_sFleetingDesc)
VYR_DEFINE_FILTER_SHELL(Fleeting);
