// CXGLTexture: one 2-D GL texture, empty or made from a bitmap.
// All methods run on the GL thread. The destructor never touches GL (Deinit(1) deletes the
// texture, Deinit(0) forgets its name after a lost context).
//
// GL state: the methods work on texture unit 0; they leave GL_TEXTURE0 active with no 2-D
// texture bound there. The bitmap uploads set the unpack alignment that matches the bitmap's
// row pitch and put the previous one back; Init(width, height) sets it to 4 (GL's default).
#pragma once

#include "platform/xtypes.h"

// Filter mode that selects nearest sampling; any other value selects linear.
#define XGLTEXTURE_FILTER_NEAREST 5L

class XEXPORT CXGLTexture {
public:
    CXGLTexture();
    virtual ~CXGLTexture();

    // A texture name without an image, clamped to the edge, sampled by the filter mode.
    // 3 when no name can be created, else 0.
    long Init(long lWidth, long lHeight, long lFilterMode);
    // A texture of the bitmap's first plane: 0x1000 luminance, 0x3000 RGB, 0x4000 RGBA.
    // 2 for a null or empty bitmap or a row pitch shorter than a row; 3 for another format,
    // when no name can be created or when GL refuses the image (too large, out of memory; the
    // name is then deleted again); 0 on success. Rows may be padded (pitch rounded up to 4).
    long Init(__tag_XBITMAP* pBmp, long lFilterMode);
    // Re-specifies the image from a 0x3000 or 0x4000 bitmap with the stored filter mode.
    // 2 for a null bitmap, 3 for another format or a refused image (the name is deleted),
    // 5 when there is no texture name, else 0.
    long UpdateContent(__tag_XBITMAP* pBmp);
    // bDestroy non-zero deletes the texture; 0 only forgets the name. Both answer 0.
    long Deinit(long bDestroy);

    unsigned int GetTextureId() const { return m_hTexture; }
    long GetWidth() const { return m_lWidth; }
    long GetHeight() const { return m_lHeight; }
    __tag_XSize GetSize() const;

    // XMemAlloc'ed, constructed and initialised; null when the allocation or Init fails.
    static CXGLTexture* CreateXGLTexture(long lWidth, long lHeight, long lFilterMode);
    static CXGLTexture* CreateXGLTexture(__tag_XBITMAP* pBmp, long lFilterMode);
    // Deinit(bDestroy), destruction and XMemFree; null answers 0.
    static long DestroyXGLTexture(CXGLTexture* pTexture, long bDestroy);

private:
    long Upload(__tag_XBITMAP* pBmp, unsigned int dwGLFormat);
    void CheckGLError();

    unsigned int m_hTexture;
    long m_lWidth;
    long m_lHeight;
    int32_t m_dwGLError;  // the last GL error code
    long m_lFilterMode;
};
