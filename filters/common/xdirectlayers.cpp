// Images of the direct-drawing overlay filters.
#include "filters/common/xdirectlayers.h"

#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

#define DIRECTLAYER_TAG "OMBRIX_ENG"

XRESULT XDirectLayer_LoadFile(CXTempFboRender* pRender, CXGLTexture* pTexture, const char* szPath,
                              const char* szNoun) {
    if (pRender == nullptr || pTexture == nullptr || szNoun == nullptr) return XERR_INVALID_PARAM;
    const char* name = pRender->GetDesc()->szRenderName;
    // A texture made by an earlier attempt goes first (it belongs to the current context).
    pTexture->Deinit(1);
    __tag_XBITMAP* bmp = nullptr;
    // A null or empty path never reaches the decoder. It takes the same exit as a failed decode,
    // where the caller gets XERR_UNSUPPORTED instead of the loader's own code.
    long res = szPath != nullptr && szPath[0] != '\0' ? CXImgUtility::LoadPngImg(szPath, &bmp, 0) : XERR_FILE_OPEN;
    if (res != XERR_NONE || bmp == nullptr) {
        XOS_Trace(DIRECTLAYER_TAG, "==>%s::CreateLayerTexture(): [ERROR] fail to load %s image", name, szNoun);
        XBmpFree(bmp);
        return XERR_UNSUPPORTED;
    }
    res = pTexture->Init(bmp, XGLTEXTURE_FILTER_NEAREST);
    // Released before the result is looked at, so success and failure share one release of the
    // bitmap.
    XBmpFree(bmp);
    if (res != XERR_NONE) {
        // Unlike a load failure, this path hands Init's own error code back, after the texture has
        // been deinitialised.
        pTexture->Deinit(1);
        XOS_Trace(DIRECTLAYER_TAG, "==>%s::CreateLayerTexture(): [ERROR] fail to create %s texture, res=0x%x", name,
                  szNoun, (unsigned)res);
        return (XRESULT)res;
    }
    return XERR_NONE;
}

XRESULT XDirectLayer_LoadResFile(CXTempFboRender* pRender, CXGLTexture* pTexture, const char* szDir,
                                 const char* szFile, const char* szNoun) {
    if (pRender == nullptr || pTexture == nullptr || szFile == nullptr || szNoun == nullptr) return XERR_INVALID_PARAM;
    char path[XDIRECTLAYER_PATH_SIZE];
    // A path that cannot be joined is loaded as an empty one: the missing-file failure.
    if (CXTempFboRender::JoinResPath(szDir, szFile, path, XDIRECTLAYER_PATH_SIZE) != XERR_NONE) path[0] = '\0';
    return XDirectLayer_LoadFile(pRender, pTexture, path, szNoun);
}

// Image i goes into table lFirstTable + i: with lFirstTable = 1 and lCount = 3, tables 1, 2 and 3
// are filled. The first failure ends the loop and leaves the tables loaded before it in place; a
// count of zero or less returns XERR_NONE without loading anything.
XRESULT XDirectLayer_LoadResFiles(CXTempFboRender* pRender, const char* szDir, const char* const* ppFiles,
                                  long lCount, long lFirstTable) {
    if (pRender == nullptr || ppFiles == nullptr) return XERR_INVALID_PARAM;
    for (long i = 0; i < lCount; i++) {
        CXGLTexture* tex = pRender->GetTable(lFirstTable + i);
        if (tex == nullptr) return XERR_INVALID_PARAM;
        XRESULT res = XDirectLayer_LoadResFile(pRender, tex, szDir, ppFiles[i], "bg");
        if (res != XERR_NONE) return res;
    }
    return XERR_NONE;
}
