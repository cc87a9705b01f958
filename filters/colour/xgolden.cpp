// Golden: seven tone rows, saturation taken down, and an overlay picture with alpha blended over
// the frame (resource file "GoldenOnlylayer_480x480.data"); the input's alpha.
//
// Golden's tone table: seven curve rows (row 0 red, row 1 green, row 2 all three channels, rows 3
// to 5 red, green and blue, row 6 all three).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xoverlayimage.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xplatform.h"

// Golden's seven curve rows.
long XGolden_MCreateGoldenTable(unsigned char* pXs, unsigned char* pYs, int lCount, unsigned char* pTable) {
    return XSundryUtil_MCreateCurveTable(pXs, pYs, lCount, pTable);
}

XRESULT XGolden_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* rows[XGOLDEN_TABLE_ROWS];
    if (XTable_BuildCurveRowsWith(XGolden_MCreateGoldenTable, kXGoldenCurves, XGOLDEN_TABLE_ROWS, pRows, rows) !=
        XERR_NONE)
        return -1;
    return XERR_NONE;
}

// Golden's shader texts: table 0 the seven tone rows, table 1 an overlay picture with alpha.
const char* g_szGoldenFilter_VSCode = VYR_VS_COMMON;
const char* g_szGoldenFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
const char* g_szGoldenFilter_FSCode =
    VYR_GLSL_SATURATION
    VYR_GLSL_OVERLAY
    VYR_GLSL_ALPHA_BLEND
    "float T(float v, float row)\n"
    "{\n"
    "    return clamp(texture2D(sampler2DEffectTable, vec2(v, row)).r, 0.0, 1.0);\n"
    "}\n"
    "vec4 golden(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float r = T(colour.r, 0.0);\n"
    "    float g = T(colour.g, 1.5 / 7.0);\n"
    "    float b = colour.b;\n"
    "    r = T(r, 2.5 / 7.0);\n"
    "    g = T(g, 2.5 / 7.0);\n"
    "    b = T(b, 2.5 / 7.0);\n"
    "    r = T(r, 3.5 / 7.0);\n"
    "    g = T(g, 4.5 / 7.0);\n"
    "    b = T(b, 5.5 / 7.0);\n"
    "    r = T(r, 1.0);\n"
    "    g = T(g, 1.0);\n"
    "    b = T(b, 1.0);\n"
    "    vec4 s = Saturation(vec4(r, g, b, colour.a), -0.29);\n"
    "    vec4 m = clamp(texture2D(sampler2DEffectTable1, coord), 0.0, 1.0);\n"
    "    s.r = alphaBlend(s.r, overlay(s.r, m.r), m.a);\n"
    "    s.g = alphaBlend(s.g, overlay(s.g, m.g), m.a);\n"
    "    s.b = alphaBlend(s.b, overlay(s.b, m.b), m.a);\n"
    "    return vec4(s.rgb, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(golden);

// Golden: the renderer's descriptor, its table hooks and the filter shell.
// Table 0: the seven tone rows, made into a texture and freed.
static XRESULT Golden_Table0(CXProgramTableRender* r, CXGLTexture* t) {
    const char* name = r->GetDesc()->szRenderName;
    const long bytes = XGOLDEN_TABLE_ROWS * XTABLE_ROW_SIZE;
    uint8_t* rows = (uint8_t*)XMemAlloc(bytes);
    if (rows == nullptr) {
        t->Deinit(1);
        return XERR_NO_MEMORY;
    }
    XMemSet(rows, 0, bytes);
    XRESULT res = XGolden_BuildTableRows(rows, nullptr);
    if (res != XERR_NONE) {
        t->Deinit(1);
        XMemFree(rows);
        return res;
    }
    res = XTable_InitRowsTexture(t, rows, XGOLDEN_TABLE_ROWS);
    XMemFree(rows);  // the texture keeps the data
    if (res != XERR_NONE) {
        XOS_Trace("OMBRIX_ENG", "==>%s::CreateTableTexture(): [ERROR] fail to create table texture, res=0x%x", name,
                  (unsigned)res);
        t->Deinit(1);
        return res;
    }
    return XERR_NONE;
}

// Table 1: the overlay picture with alpha.
static XRESULT Golden_Table1(CXProgramTableRender* r, CXGLTexture* t) {
    return XOverlay_LoadResImage(r, t, "GoldenOnlylayer_480x480.data", XOVERLAY_NOUNS_BG);
}

static const _tag_XProgramTableDesc s_sGoldenDesc = {
    "CXGoldenRender",
    &g_szGoldenFilter_VSCode,
    &g_szGoldenFilter_BaseFSCode,
    &g_szGoldenFilter_FSCode,
    2,
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, Golden_Table0, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_BUILD, 0, 0, nullptr, Golden_Table1, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,  // Golden hands the pass no constant block
    nullptr,
    0,
};

VYR_DEFINE_RESDIR_TABLE_RENDER(CXGoldenRender, s_sGoldenDesc)
VYR_DEFINE_FILTER_SHELL(Golden);
