// The GL objects every renderer of one engine shares and that survive effect changes: the six
// shared programs (two quad programs for drawing and copying, four colour conversions for memory
// frames), the background framebuffer that memory frames are converted into, two temporary
// framebuffers, the luma/chroma upload textures, the frame framebuffer (a memory frame converted
// at its own size, for renderers that draw it as they draw a texture frame) and, during a
// full-size capture only, two capture framebuffers with their own luma/chroma textures.
//
// The engine holds one by value and creates/releases its GL objects on surface events;
// renderers borrow pointers to its members. GL thread only.
#pragma once

#include "platform/xtypes.h"
#include "gltoolkit/xglprogram.h"
#include "gltoolkit/xglfbo.h"

class XEXPORT CXRenderResource {
public:
    CXRenderResource();
    virtual ~CXRenderResource();

    // Builds the programs and the Y/UV names; with a size of at least 1 x 1 also gives the
    // background and temporary framebuffers storage at that size. Ready already: 0, no change.
    virtual XRESULT CreateGlResource(__tag_XSize size);
    // With a live context: deletes the programs, the shared framebuffers and the Y/UV textures.
    virtual XRESULT DestroyGlResource();
    // After the context was lost: forgets the same objects without any GL call.
    virtual XRESULT ResetGlResource();

    // Gives BGFBO and TempFBO1 storage at the size where they have none (name 0) or another
    // size (and TempFBO0 too once it has storage). 2 for a side below 1 or above the largest
    // framebuffer side; the recorded size changes only when every framebuffer was made.
    XRESULT EnsureSharedFboSize(__tag_XSize size);
    // TempFBO0 has storage only from the first call of this, by a renderer that draws into it as
    // scratch: storage at the size where it has none or another size. 2 for a bad size.
    XRESULT EnsureTempFBO0Size(__tag_XSize size);
    // Gives FrameFBO storage at the size of a memory frame where it has none or another size
    // (kept across frames of one size: nothing is made per frame). 2 for a side below 1 or above
    // the largest framebuffer side; a failure leaves FrameFBO without storage.
    XRESULT EnsureFrameFboSize(__tag_XSize size);

    // Capture framebuffers and Y/UV names of a full-size capture. A side below 1 or above the
    // largest framebuffer side answers 2 before anything is made; a failure releases what was made.
    XRESULT InitCaptureResource(__tag_XSize size);
    XRESULT DeinitCaptureResource();

    CXGLProgram* GetQuadProgramExt() const { return const_cast<CXGLProgram*>(&m_QuadProgramExt); }
    CXGLProgram* GetQuadProgram() const { return const_cast<CXGLProgram*>(&m_QuadProgram); }
    CXGLProgram* GetNV212RGBProgram() const { return const_cast<CXGLProgram*>(&m_NV212RGBProgram); }
    CXGLProgram* GetNV122RGBProgram() const { return const_cast<CXGLProgram*>(&m_NV122RGBProgram); }
    CXGLProgram* GetBGRA2RGBAProgram() const { return const_cast<CXGLProgram*>(&m_BGRA2RGBAProgram); }
    CXGLProgram* GetRGBA2RGBAProgram() const { return const_cast<CXGLProgram*>(&m_RGBA2RGBAProgram); }
    CXGLFbo* GetBGFBO() const { return const_cast<CXGLFbo*>(&m_BGFBO); }
    CXGLFbo* GetTempFBO0() const { return const_cast<CXGLFbo*>(&m_TempFBO0); }
    CXGLFbo* GetTempFBO1() const { return const_cast<CXGLFbo*>(&m_TempFBO1); }
    CXGLFbo* GetFrameFBO() const { return const_cast<CXGLFbo*>(&m_FrameFBO); }
    CXGLFbo* GetCaptureFBO0() const { return const_cast<CXGLFbo*>(&m_CaptureFBO0); }
    CXGLFbo* GetCaptureFBO1() const { return const_cast<CXGLFbo*>(&m_CaptureFBO1); }
    unsigned int GetYTextureId() const { return m_dwYTextureId; }
    unsigned int GetUVTextureId() const { return m_dwUVTextureId; }
    unsigned int GetYTextureIdForCapture() const { return m_dwYTextureIdForCapture; }
    unsigned int GetUVTextureIdForCapture() const { return m_dwUVTextureIdForCapture; }
    __tag_XSize GetRenderSize() const { return m_sizeFbo; }
    __tag_XSize GetCaptureSize() const { return m_sizeCapture; }
    long IsReady() const { return m_bReady; }

    // The largest framebuffer side, as reported to the application: the limit captures and the
    // shared framebuffers use, the smaller of GL_MAX_RENDERBUFFER_SIZE and GL_MAX_TEXTURE_SIZE
    // (queried now; 0 without a context).
    long GetSupportMaxFboSize() const;
    // The largest side a framebuffer of this library may have: the smaller of
    // GL_MAX_RENDERBUFFER_SIZE and GL_MAX_TEXTURE_SIZE (queried once per context).
    long GetMaxFboSide() const;
    // 1 when both sides are between 1 and GetMaxFboSide().
    long IsValidFboSize(__tag_XSize size) const;

private:
    CXRenderResource(const CXRenderResource&) = delete;
    CXRenderResource& operator=(const CXRenderResource&) = delete;

    void ForgetSharedObjects(long bDestroy);
    // A Y and a UV texture name into the two slots; a name of 0 traces its line of szErrors
    // and answers 3 (the caller releases what was made).
    XRESULT GenYUVTextureNames(unsigned int* pY, unsigned int* pUV, const char* const szErrors[2]);
    // Deletes the two names (0 is skipped) when bDestroy, and forgets them either way.
    void ReleaseYUVTextureNames(unsigned int* pY, unsigned int* pUV, long bDestroy);
    void CheckGlError();

    int m_nLastGlError;
    long m_bReady;
    __tag_XSize m_sizeFbo;      // "renderFBOSize": storage size of BGFBO and TempFBO1 (TempFBO0 when used)
    __tag_XSize m_sizeCapture;

    CXGLProgram m_QuadProgramExt;
    CXGLProgram m_QuadProgram;
    CXGLProgram m_NV212RGBProgram;
    CXGLProgram m_NV122RGBProgram;
    CXGLProgram m_BGRA2RGBAProgram;
    CXGLProgram m_RGBA2RGBAProgram;

    CXGLFbo m_BGFBO;
    CXGLFbo m_TempFBO0;
    CXGLFbo m_TempFBO1;

    unsigned int m_dwYTextureId;
    unsigned int m_dwUVTextureId;

    CXGLFbo m_CaptureFBO0;
    CXGLFbo m_CaptureFBO1;

    unsigned int m_dwYTextureIdForCapture;
    unsigned int m_dwUVTextureIdForCapture;

    mutable long m_lMaxFboSide;  // 0 until queried in the current context

    CXGLFbo m_FrameFBO;          // storage only once a memory frame needed it
};
