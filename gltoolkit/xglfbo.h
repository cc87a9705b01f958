// CXGLFbo: a framebuffer with one RGBA colour texture (8-bit channels, clamped, linear
// sampling) as colour attachment 0; no depth or stencil attachment.
// All methods run on the GL thread. The destructor never touches GL (Deinit(1) deletes the
// framebuffer and its texture, Deinit(0) forgets the names after a lost context).
//
// GL state: Init, Clear, SetBitmap and Dump leave framebuffer 0 bound; Init and SetBitmap leave
// GL_TEXTURE0 active with no 2-D texture bound; Clear leaves the viewport at the framebuffer's
// size and the clear colour opaque black.
#pragma once

#include "platform/xtypes.h"

class XEXPORT CXGLFbo {
public:
    CXGLFbo();
    virtual ~CXGLFbo();

    // 2 for a side below 1; 4 for a side above the GPU's limit (the smaller of
    // GL_MAX_TEXTURE_SIZE and GL_MAX_RENDERBUFFER_SIZE; checked before anything is made) or when
    // GL has no memory for the texture; 1 when the framebuffer is not complete (names kept, so
    // Deinit(1) releases them); 0 on success. The texture gets storage without any image from
    // memory and is cleared to opaque black (the caller's clear colour, colour mask and scissor
    // test are kept). Init does not release the names of an earlier Init: Deinit first.
    long Init(__tag_XSize size);
    // Deletes (bDestroy non-zero) or forgets the framebuffer and its texture; the size is kept.
    long Deinit(long bDestroy);

    long GetWidth() const { return m_sizeFbo.lWidth; }
    long GetHeight() const { return m_sizeFbo.lHeight; }
    __tag_XSize GetSize() const { return m_sizeFbo; }
    unsigned int GetTextureId() const { return m_hTexture; }
    unsigned int GetFboId() const { return m_hFbo; }

    // Clears colour and depth with the clear colour in force, then sets the clear colour to
    // opaque black; 0.
    long Clear();
    // Replaces the texture's image by a 0x4000 bitmap of exactly the framebuffer's size; else 2.
    long SetBitmap(__tag_XBITMAP* pBmp);
    // Writes the framebuffer's contents as a BMP file (first row the top row).
    long Dump(char* szFile);

    // GL_MAX_RENDERBUFFER_SIZE: the largest framebuffer side.
    static int GetSupportMaxFboSize();

private:
    void CheckGLError();
    void ClearToOpaqueBlack();

    unsigned int m_hFbo;
    unsigned int m_hTexture;
    __tag_XSize m_sizeFbo;
    int32_t m_dwGLError;  // the last GL error code
};

// Gives fbo storage of size unless it has storage of that size already (a framebuffer whose
// names were forgotten after a lost context keeps its size, and is made again too). A failed
// Init leaves it without names, never half made. 0 when nothing had to change, else Init's
// result; *pChanged (may be null) is 1 when it was made again.
long XGLFbo_KeepSize(CXGLFbo* fbo, __tag_XSize size, long* pChanged = nullptr);
