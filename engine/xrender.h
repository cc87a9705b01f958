// CXRender: the base class of every filter renderer and, used as it is, the pass-through
// renderer of the default effect.
//
// Each frame it takes the engine's newest camera frame under the frame lock. A texture frame is
// recorded as the renderer's input texture; a memory frame (NV21, NV12, B,G,R,A) is uploaded
// into the shared luma/chroma textures and converted to RGB in one pass. The kind of the newest
// frame is kept per frame (GetFrameKind), so a stream may switch between textures and memory
// frames at any time.
//
// A memory frame is the same picture as a 2-D texture of the frame's own size and orientation:
// it is converted, unturned, into the shared frame framebuffer (FrameFBO) at the frame's size,
// and every renderer then draws it exactly as it draws a texture frame, with the same input
// size, turn code, device angle and valid rectangle (GetFrameSource describes it: a 2-D source,
// identity matrix). What reaches the output for either kind is the source picture turned by the
// frame's turn code (m_lSensorInstallRotAngle) and then rotated by its device angle, exactly
// once. Per memory frame that is one conversion plus what the renderer draws: TempFBO1 receives
// the frame turned at the render size only when VideoRecordRender asks for it.
//
// Renderers that draw BGFBO (the background framebuffer, at the render size) for every frame opt
// in with SetFillBgFboForTextureFrame(1): texture frames are drawn into BGFBO (matrix and valid
// rectangle, no turn) and memory frames converted straight into it, so both kinds reach BGFBO
// alike, unturned and at the render size.
//
// GL thread only. The frame lock is held only around the frame copy and texture upload.
#pragma once

#include "platform/xtypes.h"
#include "engine/xrecords.h"

class CXRenderResource;
class CXGLProgram;
class CXGLFbo;
class CXGLTexture;

// The renderer's view of a texture frame (or, from GetFrameSource, of whatever it should draw).
typedef struct _tag_Ombrix_InputTexture {
    long bOESTexture;       // 1 for an external (OES) texture
    long lTextureId;        // GL texture name; -1 when no texture frame was seen
    long lWidth;
    long lHeight;
    float fTexMatrix[16];   // OpenGL element order
    __tag_XRect rcValid;    // valid part in pixels; all 0 means the whole picture
} _tag_Ombrix_InputTexture;

// Kind of the newest frame a renderer has taken.
#define XRENDER_FRAMEKIND_NONE 0L      // no frame taken yet
#define XRENDER_FRAMEKIND_TEXTURE 1L   // a GL texture (m_sInputTexture)
#define XRENDER_FRAMEKIND_MEMORY 2L    // a memory frame, converted into FrameFBO (or BGFBO after the opt-in)

#define XRENDER_MAX_TEXTURE_IMG 256
// Shortest wait before a failed creation is tried again with nothing changed, in milliseconds.
#define XRENDER_CREATE_RETRY_MS 1000
#define XRENDER_SHADER_BUF_SIZE 102400

class XEXPORT CXRender {
public:
    CXRender();
    virtual ~CXRender();

    virtual XRESULT AddTextureImg(const char* file, long* index);
    virtual long GetTextureImgCount() const;
    virtual XRESULT CreateGlResource(_tag_XIRender_Param* p);
    virtual XRESULT DestroyGlResource();
    virtual XRESULT ResetGlResource();
    // CreateGlResource now (a new selection, a re-created context), its failure remembered for
    // EnsureGlResource.
    XRESULT CreateGlResourceNow(_tag_XIRender_Param* p);
    // The GL resources made when they are missing (the first step of every BeginRender). After a
    // failed attempt the next one waits until something could change its outcome: another
    // resource folder in p, a re-created context (ResetGlResource or DestroyGlResource between),
    // or XRENDER_CREATE_RETRY_MS since the last attempt. Until then the failure is answered at
    // once; a retry that fails again traces nothing (the first failure was traced), one that
    // succeeds traces that it did. 0 when ready.
    XRESULT EnsureGlResource(_tag_XIRender_Param* p);
    virtual XRESULT BeginRender(_tag_XIRender_Param* p);
    virtual XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer);
    virtual XRESULT EndRender();
    // TempFBO1 (an own-GL filter's last picture, or the last memory frame, turned into it first)
    // copied into the whole output framebuffer. The effects' video record does not use it: it
    // draws the newest frame through the effect again, which holds for every frame kind and filter.
    virtual XRESULT VideoRecordRender();
    virtual XRESULT Dump(const char* file);
    virtual XRESULT Dump(__tag_XBITMAP** out);
    virtual XRESULT Dump(const char* file, long w, long h);
    // Capture read-back: the output framebuffer into a new 0x4000 bitmap (bottom row first) at
    // the render size, or at the output rectangle's size while the renderer has drawn no frame;
    // 5 when neither is a valid size, 4 without memory. The read is clipped to the framebuffer
    // (the description's lWidth x lHeight, and a renderbuffer's own size) and what lies outside
    // is zero. An incomplete framebuffer or a GL error answers 1 with no bitmap (*out null).
    virtual XRESULT RenderToOutput(__tag_XBITMAP** out);
    virtual XRESULT BigCaptureInitFBOAndBegin(__tag_XSize size, _tag_Ombrix_ImgData* picture);
    virtual XRESULT BigCaptureDeinitFBOAndEnd(__tag_XBITMAP** out, __tag_XSize size);
    virtual XRESULT CreateAllTexture();
    virtual XRESULT DestroyAllTexture();
    virtual XRESULT ResetAllTexture();
    virtual XRESULT RenderCameraDataToBgFbo(_tag_XIRender_Param* p);
    virtual XRESULT RenderBigCaptureDataToFBO(_tag_Ombrix_ImgData* picture, __tag_XSize size, unsigned int fbo);

    __tag_XSize GetRenderSize() const { return m_sizeRender; }
    long GetDeviceAngle() const { return m_lDeviceRotAngle; }
    long GetFrameKind() const { return m_lFrameKind; }

protected:
    // Opt-in: texture frames are drawn into BGFBO too (matrix and valid rectangle, no turn) and
    // memory frames converted into it, so a renderer that always samples BGFBO sees the newest
    // frame whatever its kind.
    void SetFillBgFboForTextureFrame(long bFill) { m_bFillBgFboForTextureFrame = bFill ? 1 : 0; }
    // The opt-in step itself: the input texture into BGFBO at the render size.
    XRESULT DrawInputTextureToBgFbo();
    // VideoRecordRender's step for memory frames: the frame source (GetFrameSource) turned by
    // the turn code into TempFBO1 at the render size (TempFBO0 is left to derived renderers as
    // scratch).
    XRESULT TurnBgFboToTempFbo();
    // The source to draw for the newest frame, unturned; draw it with m_lSensorInstallRotAngle
    // as turn code and m_lDeviceRotAngle as angle. Texture frame: the input texture record;
    // memory frame: FrameFBO as a 2-D source of the frame's size, identity matrix, the frame's
    // valid rectangle; any frame after the opt-in: BGFBO as a 2-D source, identity matrix,
    // whole picture. No frame yet, or no storage: 5.
    XRESULT GetFrameSource(_tag_Ombrix_InputTexture* out) const;
    // |width|, |height| of the output description's rcOutput (0 x 0 without one).
    __tag_XSize GetOutputRectSize() const;
    // Render size = GetOutputRectSize().
    void UpdateRenderSize();
    // The first steps of a derived renderer's BeginRender (p already checked): the frame's
    // resources, output and debug path kept, the GL resources created on first use (a failure
    // is answered), the render size taken and the shared framebuffers kept at it.
    XRESULT PrepareFrame(_tag_XIRender_Param* p);
    // 1 when the size is at least 1 x 1 and within the largest framebuffer side.
    long IsSizeValid(__tag_XSize size) const;
    long IsRenderSizeValid() const;
    // The shader-source work buffer (XRENDER_SHADER_BUF_SIZE bytes, zero-filled), allocated when
    // first needed; null when there is no memory (answer 4).
    char* GetShaderSourceBuffer();
    // Stores glGetError in m_nLastGlError; a code other than 0 calls the hook.
    void CheckGlError();

    int m_nLastGlError;
    long m_bReady;
    // The last failed creation: its result (0 for none), when it was tried and with which
    // resource folder (see EnsureGlResource).
    XRESULT m_lCreateFailure;
    unsigned long m_tCreateFailure;
    char m_szCreateFailureResPath[OMBRIX_RESPATH_SIZE];
    CXRenderResource* m_pRenderResource;   // borrowed
    __tag_XSize m_sizeRender;
    long m_lSensorInstallRotAngle;         // turn code of the newest frame (2 at construction)
    long m_lDeviceRotAngle;                // device angle of the newest frame
    _tag_Ombrix_InputTexture m_sInputTexture;
    _tag_Ombrix_OutputFbo* m_pOutputFbo;   // borrowed
    const char* m_szDebugPath;             // borrowed

    CXGLTexture* m_pTextures[XRENDER_MAX_TEXTURE_IMG];
    char* m_pszTextureFiles[XRENDER_MAX_TEXTURE_IMG];
    long m_lTextureCount;

    char* m_pszShaderSource;               // see GetShaderSourceBuffer

    CXGLProgram* m_pQuadProgramExt;
    CXGLProgram* m_pQuadProgram;
    CXGLProgram* m_pNV212RGBProgram;
    CXGLProgram* m_pNV122RGBProgram;
    CXGLProgram* m_pBGRA2RGBAProgram;
    CXGLProgram* m_pRGBA2RGBAProgram;
    CXGLFbo* m_pBGFBO;
    CXGLFbo* m_pTempFBO0;
    CXGLFbo* m_pTempFBO1;
    unsigned int m_dwYTextureId;
    unsigned int m_dwUVTextureId;

    long m_lFrameKind;                     // XRENDER_FRAMEKIND_*, of the newest frame
    __tag_XRect m_rcFrameValid;            // valid rectangle of the newest memory frame
    long m_bFillBgFboForTextureFrame;      // see SetFillBgFboForTextureFrame
    long m_bFrameAnglesKnown;              // 1 once a frame's angles were taken
    // The frame-lock callbacks of the last CreateGlResource/BeginRender (the full-size capture
    // reads the engine's newest frame angles through them).
    PFN_LOCK_CAMERA_IMGDATA m_fnLockCameraImgData;
    PFN_LOCK_CAMERA_IMGDATA m_fnUnlockCameraImgData;
    void* m_pLockUserData;

private:
    CXRender(const CXRender&) = delete;
    CXRender& operator=(const CXRender&) = delete;

    void ForgetSharedObjects();
    void KeepRenderParam(_tag_XIRender_Param* p);
    XRESULT ReadPixelsToNewBitmap(long w, long h, __tag_XBITMAP** out);
    void ReadPixelsInto(__tag_XBITMAP* bmp, long w, long h);
    XRESULT ReadFramebuffer(unsigned int fbo, __tag_XBITMAP* bmp, long x0, long y0, long w, long h, long clipW,
                            long clipH);
    void TakeGlErrors();
    void UploadPicture(const _tag_Ombrix_ImgData* img, unsigned int yTex, unsigned int uvTex,
                       CXGLProgram** ppProgram, long* pbSemiPlanar);
    XRESULT ConvertPicture(CXGLProgram* pProgram, long bSemiPlanar, unsigned int yTex, unsigned int uvTex,
                           const _tag_Ombrix_ImgData* img, unsigned int fbo, __tag_XSize size);
    XRESULT TakeNewestFrameAngles();
};
