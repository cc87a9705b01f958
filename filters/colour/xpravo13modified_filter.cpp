// Pravo13Modified: the shared nine-row table and layer image, the renderer's descriptor and the
// filter shell.
#include "filters/colour/xpravo13modified.h"

#include "filters/filter_list.h"
#include "gltoolkit/xpngdecoder.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Builds the two textures behind the filter: tone rows computed in memory and uploaded as a grey
// bitmap, and a layer image read from the resource directory. The descriptor names
// XPravo13_BuildTableTextures as the build hook, so the base class reaches it when it creates the
// tables. The overloads that take a directory store it first and then hand over to the base class.
// The layer's path is resolved through the renderer during the build, so the directory has to be
// known by then.
#define PRAVO13_TAG "OMBRIX_ENG"

// ------------------------------------------------------------------------------ shared part

CXPravo13TableRender::CXPravo13TableRender(const _tag_XProgramTableDesc* pDesc) : CXProgramTableRender(pDesc) {}
CXPravo13TableRender::~CXPravo13TableRender() {}

XRESULT CXPravo13TableRender::CreateProgramAndTable(CXGLProgram* program, CXGLTexture* textures, char* szResDir) {
    // The directory must be stored before the base call, because the table build started there
    // resolves the layer image's path from it.
    KeepResDir(szResDir);
    return CXProgramTableRender::CreateProgramAndTable(program, textures);
}

XRESULT CXPravo13TableRender::CreateTableTexture(CXGLTexture* textures, char* szResDir) {
    KeepResDir(szResDir);
    return CXProgramTableRender::CreateTableTexture(textures);
}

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
    // Decoding is tried only when the path fitted, so an unfinished path buffer is never opened.
    if (res == XERR_NONE) res = CXImgUtility::LoadPngImg(path, &bmp, 0);
    // A decoder that reports success but leaves no bitmap counts as a failure too, which keeps a
    // null bitmap away from Init.
    if (res != XERR_NONE || bmp == nullptr) {
        XOS_Trace(PRAVO13_TAG, "==>%s::CreateLayerTexture(): [ERROR] fail to load png table", name);
        return XERR_UNSUPPORTED;
    }
    res = pTexture->Init(bmp, XGLTEXTURE_FILTER_NEAREST);
    // Freed before the result is tested, so the success and the failure path both release the
    // bitmap.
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
        XOS_Trace(PRAVO13_TAG, "==>%s::CreateTableTexture(): [ERROR] no memory for table", name);
        return XERR_NO_MEMORY;
    }
    // The row builder writes rows 0 to 7 only; this clearing is what makes row 8 zero instead of
    // leftover memory.
    XMemSet(rows, 0, bytes);
    // No work buffer is needed: this recipe ignores its second argument.
    XRESULT res = XPravo13Modified_BuildTableRows(rows, nullptr);
    if (res != XERR_NONE) {
        XOS_Trace(PRAVO13_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to compute table1, res=0x%x", name,
                  (unsigned)res);
        XMemFree(rows);
        return res;
    }
    unsigned long t1 = XOS_GetCurrTimeStamp();
    // The bitmap is only a header on the stack that points at rows. The rows are packed, so the
    // pitch equals the width, and rows must stay allocated until Init has returned.
    __tag_XBITMAP bmp;
    XMemSet(&bmp, 0, sizeof(bmp));
    bmp.format = XBMP_FMT_GRAY8;
    bmp.width = XTABLE_ROW_SIZE;
    bmp.height = XPRAVO13MODIFIED_TABLE_ROWS;
    bmp.pitch[0] = XTABLE_ROW_SIZE;
    bmp.plane[0] = rows;
    res = pTextures[0].Init(&bmp, XGLTEXTURE_FILTER_NEAREST);
    XMemFree(rows);  // the texture keeps the data
    if (res != XERR_NONE) {
        XOS_Trace(PRAVO13_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to create table1 texture, res=0x%x", name,
                  (unsigned)res);
        pTextures[0].Deinit(1);
        // The second texture is emptied as well, since it may still hold a layer image from an
        // earlier build.
        pTextures[1].Deinit(1);
        return res;
    }
    res = Pravo13_CreateLayerTexture(pRender, &pTextures[1]);
    if (res != XERR_NONE) {
        pTextures[0].Deinit(1);  // no half-made table is left behind
        return res;
    }
    // t1 was taken before the first upload, so textureTime also covers reading and decoding the
    // layer image, not just the two uploads.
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

// The descriptor has static storage, so the pointer handed to the base class outlives the
// renderer.
CXPravo13ModifiedRender::CXPravo13ModifiedRender() : CXPravo13TableRender(&s_sPravo13ModifiedDesc) {}
CXPravo13ModifiedRender::~CXPravo13ModifiedRender() {}

VYR_DEFINE_FILTER_SHELL(Pravo13Modified);
