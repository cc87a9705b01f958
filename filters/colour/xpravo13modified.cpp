// Pravo13Modified: a chain of eight tone rows with a desaturation step before the last; its
// renderer also loads the layer image "GoldenOnlylayer_480x480.data" from the resource
// directory into its second table texture (the fragment text does not read it, but without the
// file the filter cannot create its GL resources and draws nothing).
//
// CXPravo13TableRender is the part Pravo13Modified and Pravo13ModifiedDark share: the nine-row
// table, the layer image, and the operations the composite filter calls with a resource
// directory of its own.
//
// Pravo13Modified's table (also Pravo13ModifiedDark's): nine rows of 256 in one block, rows 0 to
// 6 tone curves, row 7 a level row, row 8 zero (nothing reads it).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xpngdecoder.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Pravo13Modified's nine table rows, the curves made by build; a curve that fails answers -1.
template <typename Build>
static XRESULT Pravo13_BuildRows(Build build, uint8_t* pRows) {
    if (!pRows) return XERR_INVALID_PARAM;
    // Rows 0 to 6: Golden's seven curves.
    uint8_t* rows[XGOLDEN_TABLE_ROWS];
    if (XTable_BuildCurveRowsWith(build, kXGoldenCurves, XGOLDEN_TABLE_ROWS, pRows, rows) != XERR_NONE) return -1;
    // 1/1.04 in single precision.
    XSundryUtil_MCreateLevelTable(45, 225, 0, 255, pRows + 7 * XTABLE_ROW_SIZE, 0.9615384936332703);
    return XERR_NONE;
}

XRESULT XPravo13Modified_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    return Pravo13_BuildRows(
        [](unsigned char* xs, unsigned char* ys, int n, unsigned char* row) {
            return (long)XSundryUtil_MCreateCurveTable(xs, ys, n, row);
        },
        pRows);
}

// Pravo13Modified's shader texts.
const char* g_szPravo13ModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szPravo13ModifiedFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szPravo13ModifiedFilter_FSCode =
    VYR_GLSL_SATURATION
    "float pravoRow(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(v, row / 8.0)).r;\n"
    "}\n"
    "vec4 pravo13modified(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(pravoRow(colour.r, 0.0), pravoRow(colour.g, 1.0), colour.b);\n"
    "    c = vec3(pravoRow(c.r, 2.0), pravoRow(c.g, 2.0), pravoRow(c.b, 2.0));\n"
    "    c = vec3(pravoRow(c.r, 3.0), pravoRow(c.g, 4.0), pravoRow(c.b, 5.0));\n"
    "    c = vec3(pravoRow(c.r, 6.0), pravoRow(c.g, 6.0), pravoRow(c.b, 6.0));\n"
    "    vec4 ret = Saturation(vec4(c, colour.a), -0.29);\n"
    "    ret.rgb = vec3(pravoRow(ret.r, 7.0), pravoRow(ret.g, 7.0), pravoRow(ret.b, 7.0));\n"
    "    return ret;\n"
    "}\n"
    VYR_FS_MAIN(pravo13modified);

// Pravo13Modified: the shared nine-row table and layer image, the renderer's descriptor and the
// filter shell.
#define PRAVO13_TAG "OMBRIX_ENG"

// ------------------------------------------------------------------------------ shared part

CXPravo13TableRender::CXPravo13TableRender(const _tag_XProgramTableDesc* pDesc) : CXResDirTableRender(pDesc) {}
CXPravo13TableRender::~CXPravo13TableRender() {}

long CXPravo13TableRender::CreateMyTable(unsigned char* xs, unsigned char* ys, int count, unsigned char* table) {
    return XSundryUtil_MCreateCurveTable(xs, ys, count, table);
}

// The layer image into texture 1: 3 when the file is missing, its path too long or it does
// not decode; else the texture's code.
static XRESULT Pravo13_CreateLayerTexture(CXProgramTableRender* pRender, CXGLTexture* pTexture) {
    const char* name = pRender->GetDesc()->szRenderName;
    char path[XPRAVO13_MAX_PATH];
    __tag_XBITMAP* bmp = nullptr;
    long res = pRender->MakeResFilePath(XPRAVO13MODIFIED_LAYER_FILE, path, (long)sizeof(path));
    if (res == XERR_NONE) res = CXImgUtility::LoadPngImg(path, &bmp, 0);
    if (res != XERR_NONE || bmp == nullptr) {
        XOS_Trace(PRAVO13_TAG, "==>%s::CreateLayerTexture(): [ERROR] fail to load png table", name);
        return XERR_UNSUPPORTED;
    }
    res = pTexture->Init(bmp, XGLTEXTURE_FILTER_NEAREST);
    XBmpFree(bmp);
    if (res != XERR_NONE) {
        XOS_Trace(PRAVO13_TAG, "==>%s::CreateLayerTexture(): [ERROR] fail to create png texture, res=0x%x", name,
                  (unsigned)res);
        pTexture->Deinit(1);
        return res;
    }
    return XERR_NONE;
}

XRESULT XPravo13_BuildTableTextures(CXProgramTableRender* pRender, CXGLTexture* pTextures) {
    if (pRender == nullptr || pTextures == nullptr) return XERR_INVALID_PARAM;
    const char* name = pRender->GetDesc()->szRenderName;
    const long bytes = XPRAVO13MODIFIED_TABLE_ROWS * XTABLE_ROW_SIZE;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    uint8_t* rows = (uint8_t*)XMemAlloc(bytes);
    if (rows == nullptr) {
        return XERR_NO_MEMORY;
    }
    XMemSet(rows, 0, bytes);
    // Both renderers of this build are CXPravo13TableRender: the curves come from its member.
    CXPravo13TableRender* owner = static_cast<CXPravo13TableRender*>(pRender);
    XRESULT res = Pravo13_BuildRows(
        [owner](unsigned char* xs, unsigned char* ys, int n, unsigned char* row) {
            return owner->CreateMyTable(xs, ys, n, row);
        },
        rows);
    if (res != XERR_NONE) {
        XOS_Trace(PRAVO13_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to compute table1, res=0x%x", name,
                  (unsigned)res);
        XMemFree(rows);
        return res;
    }
    unsigned long t1 = XOS_GetCurrTimeStamp();
    res = XTable_InitRowsTexture(&pTextures[0], rows, XPRAVO13MODIFIED_TABLE_ROWS);
    XMemFree(rows);  // the texture keeps the data
    if (res != XERR_NONE) {
        XOS_Trace(PRAVO13_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to create table1 texture, res=0x%x", name,
                  (unsigned)res);
        pTextures[0].Deinit(1);
        pTextures[1].Deinit(1);
        return res;
    }
    res = Pravo13_CreateLayerTexture(pRender, &pTextures[1]);
    if (res != XERR_NONE) {
        pTextures[0].Deinit(1);  // no half-made table is left behind
        return res;
    }
    unsigned long t2 = XOS_GetCurrTimeStamp();
    XOS_Trace(PRAVO13_TAG, "==>%s::CreateTableTexture(): finished, calculate=%ldms, textureTime=%ldms", name,
              (long)(t1 - t0), (long)(t2 - t1));
    return XERR_NONE;
}

// ------------------------------------------------------------------------------ the filter

static const _tag_XProgramTableDesc s_sPravo13ModifiedDesc = {
    "CXPravo13ModifiedRender",
    &g_szPravo13ModifiedFilter_VSCode,
    &g_szPravo13ModifiedFilter_BaseFSCode,
    &g_szPravo13ModifiedFilter_FSCode,
    2,
    // Texture 0 (the table) and texture 1 (the layer image) are made together by the build.
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, XPravo13_BuildTableTextures, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXPravo13ModifiedRender::CXPravo13ModifiedRender() : CXPravo13TableRender(&s_sPravo13ModifiedDesc) {}
CXPravo13ModifiedRender::~CXPravo13ModifiedRender() {}

VYR_DEFINE_FILTER_SHELL(Pravo13Modified);
