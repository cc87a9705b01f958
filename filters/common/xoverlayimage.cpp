// Overlay images of the two-table colour filters.
#include "filters/common/xoverlayimage.h"

#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Turns a PNG, read from the renderer's resource directory or from memory, into a table texture.
// Both loaders answer XERR_UNSUPPORTED for a picture that cannot be decoded, whatever code the
// decoder gave, and otherwise pass the bitmap to MakeTexture, which owns it from then on. The noun
// selector changes only the wording of the traces.
#define OVERLAY_TAG "OMBRIX_ENG"

static const char* LoadWord(long lNouns) { return lNouns == XOVERLAY_NOUNS_BG ? "bg image" : "png table"; }
static const char* TextureWord(long lNouns) { return lNouns == XOVERLAY_NOUNS_BG ? "bg texture" : "png texture"; }

// The decoded picture into the texture; the bitmap is freed here in every case.
static XRESULT MakeTexture(const char* szName, CXGLTexture* pTable, __tag_XBITMAP* pBmp, long lNouns) {
    XRESULT res = pTable->Init(pBmp, XGLTEXTURE_FILTER_NEAREST);
    // Comes before the result is tested, so success and failure share one release and no later
    // return can leak the bitmap.
    XBmpFree(pBmp);
    if (res != XERR_NONE) {
        XOS_Trace(OVERLAY_TAG, "==>%s::CreateLayerTexture(): [ERROR] fail to create %s, res=0x%x", szName,
                  TextureWord(lNouns), (unsigned)res);
        pTable->Deinit(1);  // the texture that failed goes first
        return res;
    }
    return XERR_NONE;
}

XRESULT XOverlay_LoadResImage(CXProgramTableRender* pRender, CXGLTexture* pTable, const char* szFile,
                              long lNouns) {
    if (pRender == nullptr || pTable == nullptr || szFile == nullptr) return XERR_INVALID_PARAM;
    const char* name = pRender->GetDesc()->szRenderName;
    char path[XOVERLAY_PATH_SIZE];
    __tag_XBITMAP* bmp = nullptr;
    long res = pRender->MakeResFilePath(szFile, path, XOVERLAY_PATH_SIZE);
    // Decoding runs only with a complete path; after a failed join bmp is still null and the test
    // below covers both failures.
    if (res == XERR_NONE) res = CXImgUtility::LoadPngImg(path, &bmp, 0);
    if (res != XERR_NONE || bmp == nullptr) {
        XOS_Trace(OVERLAY_TAG, "==>%s::CreateLayerTexture(): [ERROR] fail to load %s", name, LoadWord(lNouns));
        XBmpFree(bmp);
        return XERR_UNSUPPORTED;
    }
    return MakeTexture(name, pTable, bmp, lNouns);
}

XRESULT XOverlay_LoadBufImage(CXProgramTableRender* pRender, CXGLTexture* pTable, const unsigned char* pData,
                              unsigned long lSize) {
    if (pRender == nullptr || pTable == nullptr) return XERR_INVALID_PARAM;
    const char* name = pRender->GetDesc()->szRenderName;
    __tag_XBITMAP* bmp = nullptr;
    long res = CXImgUtility::LoadPngImgBuf(pData, lSize, &bmp, 0);
    // A null bitmap counts as a failure even if the decoder answers XERR_NONE, so MakeTexture is
    // not handed a null picture.
    if (res != XERR_NONE || bmp == nullptr) {
        XOS_Trace(OVERLAY_TAG, "==>%s::CreateLayerTexture(): [ERROR] fail to load png table", name);
        XBmpFree(bmp);
        return XERR_UNSUPPORTED;
    }
    return MakeTexture(name, pTable, bmp, XOVERLAY_NOUNS_PNG);
}
