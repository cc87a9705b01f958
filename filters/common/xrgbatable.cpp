// Rebuildable table textures of R, G, B, A bytes.
#include "filters/common/xrgbatable.h"

#include "gltoolkit/xgl.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Fills a temporary zeroed buffer through the callback, describes it with a bitmap on the stack
// and hands that to the texture. Arguments and side limits are checked before any allocation, and
// pfnFill finishes before the texture is touched, so a failed fill keeps the old image.
XRESULT XRgbaTable_Make(CXGLTexture* pTexture, long lWidth, long lHeight, PFN_XFillRgbaTable pfnFill,
                        const void* pContext) {
    if (pTexture == nullptr || pfnFill == nullptr || lWidth < 1 || lHeight < 1) return XERR_INVALID_PARAM;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // maxSide keeps its 0 if the query writes nothing, as without a current GL context, and then
    // every size is refused.
    if (maxSide < 1 || lWidth > (long)maxSide || lHeight > (long)maxSide) return XERR_INVALID_PARAM;
    const long bytes = lWidth * lHeight * 4;
    uint8_t* mem = (uint8_t*)XMemAlloc(bytes);
    if (mem == nullptr) return XERR_NO_MEMORY;
    XMemSet(mem, 0, bytes);
    XRESULT res = pfnFill(pContext, mem, lWidth, lHeight);
    if (res == XERR_NONE) {
        __tag_XBITMAP bmp;
        XMemSet(&bmp, 0, sizeof(bmp));
        bmp.format = XBMP_FMT_RGBA32;
        bmp.width = (int32_t)lWidth;
        bmp.height = (int32_t)lHeight;
        bmp.pitch[0] = (int32_t)(lWidth * 4);
        bmp.plane[0] = mem;
        // The row pitch is exactly 4 x width with no padding, for example 12 bytes for a width of
        // 3, matching the layout pfnFill writes.
        if (pTexture->GetTextureId() != 0)
            res = pTexture->UpdateContent(&bmp);
        else
            res = pTexture->Init(&bmp, XGLTEXTURE_FILTER_NEAREST);
        // With the name gone, the next call takes the Init branch and starts afresh instead of
        // updating a half-made image.
        if (res != XERR_NONE) pTexture->Deinit(1);
    }
    // bmp only borrows mem, so this single release serves success, a failed fill and a failed
    // upload alike.
    XMemFree(mem);
    return res;
}
