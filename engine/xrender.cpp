/*
 * Draws a camera frame into the application's output framebuffer, and also serves the recording
 * copy, bitmap read-back and full-size capture. BeginRender creates missing GL resources, sizes
 * the shared framebuffers from the output rectangle and fetches the frame through the lock
 * callbacks; RenderLayer then draws what GetFrameSource names, and EndRender flushes. A memory
 * frame is uploaded and converted into a framebuffer, a texture frame is kept by name, and
 * m_lFrameKind records which one holds. Programs, framebuffers and upload textures are borrowed
 * from CXRenderResource; image textures belong to the renderer. Capture is a pair,
 * BigCaptureInitFBOAndBegin then BigCaptureDeinitFBOAndEnd, given the same size.
 */
#include "engine/xrender.h"

#include <stdio.h>
#include <string.h>

#include "engine/xrenderresource.h"
#include "gltoolkit/xgl.h"
#include "gltoolkit/xglfbo.h"
#include "gltoolkit/xglprogram.h"
#include "gltoolkit/xgltexture.h"
#include "gltoolkit/xglutility.h"
#include "gltoolkit/xresourcemgr.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

#define RENDER_TAG "OMBRIX_ENG"

namespace {

// Texture transform for pictures that already lie in one of the engine's framebuffers: the
// camera's own transform does not apply to those, so GetFrameSource hands out this one.
const _tag_XMatrix kIdentity = {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};


// These three turn a null object into the name 0. For a framebuffer 0 is a real target, the
// default framebuffer, so callers have to test the result before they draw into it.
unsigned int FboName(const CXGLFbo* f) { return f ? f->GetFboId() : 0; }
unsigned int FboTexture(const CXGLFbo* f) { return f ? f->GetTextureId() : 0; }
unsigned int ProgramName(const CXGLProgram* p) { return p ? p->GetProgramHandler() : 0; }

// Trace helpers for the "%x" fields of the traces: the low 32 bits of a pointer.
unsigned int Low32(const void* p) { return (unsigned int)(uintptr_t)p; }

// Bytes a memory picture must hold for its format: the luma plane plus (w/2) x (h/2) chroma
// pairs for NV21/NV12, four bytes per pixel otherwise. 64-bit arithmetic.
long NeededPictureBytes(const _tag_Ombrix_ImgData* img) {
    // For example a 640 x 480 NV21 picture needs 307200 + 2 * 320 * 240 = 460800 bytes, and the
    // same size in RGBA needs 1228800. Odd sizes round the chroma down: 5 x 5 gives 25 + 2 * 2 * 2
    // = 33, which matches the w >> 1 by h >> 1 image that UploadPicture sends.
    const long w = img->sBitmap.width, h = img->sBitmap.height;
    if (img->sBitmap.format == XBMP_FMT_NV21 || img->sBitmap.format == XBMP_FMT_NV12)
        return w * h + 2 * (w >> 1) * (h >> 1);
    return w * h * 4;
}

// Acts on the texture bound to the active unit, so bind first. The upload textures have a single
// level and camera sizes are rarely powers of two: with the default mipmap filter, or with repeat
// wrapping under OpenGL ES 2 rules, such a texture counts as incomplete and does not sample its
// picture.
void SetUploadTexParams() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// ---------------------------------------------------------------------------------- lifecycle

CXRender::CXRender()
    : m_nLastGlError(0),
      m_bReady(0),
      m_lCreateFailure(XERR_NONE),
      m_tCreateFailure(0),
      m_szCreateFailureResPath{},
      m_pRenderResource(nullptr),
      m_sizeRender{0, 0},
      m_lSensorInstallRotAngle(2),
      m_lDeviceRotAngle(0),
      m_pOutputFbo(nullptr),
      m_szDebugPath(nullptr),
      m_lTextureCount(0),
      m_pszShaderSource(nullptr),
      m_pQuadProgramExt(nullptr),
      m_pQuadProgram(nullptr),
      m_pNV212RGBProgram(nullptr),
      m_pNV122RGBProgram(nullptr),
      m_pBGRA2RGBAProgram(nullptr),
      m_pRGBA2RGBAProgram(nullptr),
      m_pBGFBO(nullptr),
      m_pTempFBO0(nullptr),
      m_pTempFBO1(nullptr),
      m_dwYTextureId(0),
      m_dwUVTextureId(0),
      m_lFrameKind(XRENDER_FRAMEKIND_NONE),
      m_rcFrameValid{0, 0, 0, 0},
      m_bFillBgFboForTextureFrame(0),
      m_bFrameAnglesKnown(0),
      m_fnLockCameraImgData(nullptr),
      m_fnUnlockCameraImgData(nullptr),
      m_pLockUserData(nullptr) {
    // The id -1 means that no texture frame has arrived yet; DrawInputTextureToBgFbo refuses
    // negative ids. Zeroing alone would leave 0, which that test lets through.
    XMemSet(&m_sInputTexture, 0, sizeof(m_sInputTexture));
    m_sInputTexture.lTextureId = -1;
    for (int i = 0; i < XRENDER_MAX_TEXTURE_IMG; ++i) {
        m_pTextures[i] = nullptr;
        m_pszTextureFiles[i] = nullptr;
    }
}

// Takes the reset path, not DestroyGlResource, so the image textures are given up with the same
// flag as after a lost context. A caller that still has its context and wants the textures
// destroyed the other way calls DestroyGlResource first. The file names outlive both paths and are
// released here.
CXRender::~CXRender() {
    CXRender::ResetGlResource();
    for (int i = 0; i < XRENDER_MAX_TEXTURE_IMG; ++i) {
        XMemFree(m_pszTextureFiles[i]);
        m_pszTextureFiles[i] = nullptr;
    }
}

// Takes one error flag from GL and stores it, so a clean call sets m_nLastGlError back to 0. GL
// keeps an error until it is asked for, so what shows up here may stem from any GL call since the
// previous check, not just from the last one.
void CXRender::CheckGlError() {
    m_nLastGlError = (int)glGetError();
    if (m_nLastGlError != 0) XOS_ThrowException();
}

// Allocates the buffer on first use and hands out the same one afterwards. It is zeroed once, at
// allocation, so a later user finds the text of the earlier one. The renderer owns it:
// ResetGlResource frees it, and a pointer taken before that must not be used after. Returns null
// when memory runs out.
char* CXRender::GetShaderSourceBuffer() {
    if (!m_pszShaderSource) {
        m_pszShaderSource = (char*)XMemAlloc(XRENDER_SHADER_BUF_SIZE);
        if (!m_pszShaderSource) return nullptr;
        XMemSet(m_pszShaderSource, 0, XRENDER_SHADER_BUF_SIZE);
    }
    return m_pszShaderSource;
}

// Stores the pointers, not what they point to: the output description and the debug path must stay
// valid for as long as the renderer may use them, which includes calls between frames such as
// RenderToOutput. The two side lengths and the resource folder are not kept.
void CXRender::KeepRenderParam(_tag_XIRender_Param* p) {
    m_pRenderResource = (CXRenderResource*)p->pRenderResource;
    m_pOutputFbo = p->pOutputFbo;
    m_szDebugPath = p->szDebugPath;
    m_fnLockCameraImgData = p->fnLockCameraImgData;
    m_fnUnlockCameraImgData = p->fnUnlockCameraImgData;
    m_pLockUserData = p->pUserData;
}

// Without an output description the size is 0 x 0, which IsSizeValid rejects, so callers need no
// null test of their own. Corner order does not matter: left 0, top 1920, right 1080, bottom 0
// gives 1080 x 1920.
__tag_XSize CXRender::GetOutputRectSize() const {
    return m_pOutputFbo ? XRect_Size(m_pOutputFbo->rcOutput) : __tag_XSize{0, 0};
}

void CXRender::UpdateRenderSize() { m_sizeRender = GetOutputRectSize(); }

// ---------------------------------------------------------------------------------- creation

XRESULT CXRender::CreateGlResourceNow(_tag_XIRender_Param* p) {
    // Cleared before the attempt, so that a success leaves no old failure behind to slow down a
    // later creation. The time and folder saved below are what EnsureGlResource checks before it
    // tries again.
    m_lCreateFailure = XERR_NONE;
    const XRESULT res = CreateGlResource(p);
    if (res != XERR_NONE) {
        m_lCreateFailure = res;
        m_tCreateFailure = XOS_GetCurrTimeStamp();
        // Some effects name no folder on their frames: the folder of the creation stands then.
        if (p != nullptr && p->szResPath != nullptr)
            snprintf(m_szCreateFailureResPath, sizeof(m_szCreateFailureResPath), "%s", p->szResPath);
    }
    return res;
}

// Called for each frame while the renderer is not ready. After a failure it does not repeat the
// file loading at once: it returns the stored error until another resource folder is named or
// XRENDER_CREATE_RETRY_MS has passed. ResetGlResource and DestroyGlResource clear the stored
// failure, and the next call then tries immediately.
XRESULT CXRender::EnsureGlResource(_tag_XIRender_Param* p) {
    if (m_bReady) return XERR_NONE;
    // Saved first because CreateGlResourceNow overwrites m_lCreateFailure; the traces below
    // compare the new result with the old one.
    const XRESULT lastFailure = m_lCreateFailure;
    bool bQuiet = false;
    if (lastFailure != XERR_NONE) {
        // A null folder does not count as another folder, so an effect that names none on its
        // frames waits for the timed retry.
        const bool bOtherFolder = p != nullptr && p->szResPath != nullptr &&
                                  strncmp(m_szCreateFailureResPath, p->szResPath, sizeof(m_szCreateFailureResPath)) != 0;
        const unsigned long tNow = XOS_GetCurrTimeStamp();
        // A clock that now reads less than the stored time counts as waited, so a clock set back
        // cannot hold up the retry.
        const bool bWaited = tNow < m_tCreateFailure || tNow - m_tCreateFailure >= XRENDER_CREATE_RETRY_MS;
        if (!bOtherFolder && !bWaited) return lastFailure;
        // A timed retry with nothing changed that fails again has nothing new to tell.
        bQuiet = !bOtherFolder;
    }
    // Switched on and off around the one call, with no return in between; leaving early here would
    // keep the traces silent for the rest of the engine.
    if (bQuiet) XOS_SetTraceQuiet(1);
    const XRESULT res = CreateGlResourceNow(p);
    if (bQuiet) XOS_SetTraceQuiet(0);
    if (res == XERR_NONE && lastFailure != XERR_NONE)
        XOS_Trace(RENDER_TAG, "==>CXRender::EnsureGlResource(): successful on a retry, %ldms after the failure",
                  (long)(XOS_GetCurrTimeStamp() - m_tCreateFailure));
    // A failure is traced when it is the first or differs from the previous one. Repeated timed
    // retries with the same error therefore do not fill the log.
    if (res != XERR_NONE && res != lastFailure)
        XOS_Trace(RENDER_TAG, "==>CXRender::EnsureGlResource(): [ERROR] fail to create GL resource, res=0x%x",
                  (unsigned)res);
    return res;
}

// A shorter start of a frame than BeginRender: it makes the resources ready and sets the sizes,
// but fetches no camera picture. It takes three fields of the record and leaves the lock callbacks
// as the creation or an earlier BeginRender stored them. The record must not be null. An unusable
// render size is not an error here; the framebuffers then just keep their size.
XRESULT CXRender::PrepareFrame(_tag_XIRender_Param* p) {
    m_pRenderResource = static_cast<CXRenderResource*>(p->pRenderResource);
    m_pOutputFbo = p->pOutputFbo;
    m_szDebugPath = p->szDebugPath;
    if (!m_bReady) {
        XRESULT res = EnsureGlResource(p);
        if (res != XERR_NONE) {
            XOS_ThrowException();
            return res;
        }
    }
    // The render size follows the output rectangle, and the shared framebuffers follow it.
    UpdateRenderSize();
    if (IsRenderSizeValid() && m_pRenderResource->EnsureSharedFboSize(m_sizeRender) != XERR_NONE)
        XOS_ThrowException();
    return XERR_NONE;
}

// The lower bound is tested before the shared resource is asked, and without a shared resource no
// size is valid. Callers can thus use a result of 1 as proof that m_pRenderResource is set.
long CXRender::IsSizeValid(__tag_XSize size) const {
    if (size.lWidth < 1 || size.lHeight < 1) return 0;
    return m_pRenderResource ? m_pRenderResource->IsValidFboSize(size) : 0;
}

long CXRender::IsRenderSizeValid() const { return IsSizeValid(m_sizeRender); }

// Borrows the shared programs, framebuffers and upload textures, then loads the renderer's own
// images. m_bReady becomes 1 as the last step, after the images have succeeded, so a renderer that
// is ready has the textures of the files added before. When it is ready already, the call changes
// nothing and does not even take over the new record.
XRESULT CXRender::CreateGlResource(_tag_XIRender_Param* p) {
    if (m_bReady) {
        XOS_Trace(RENDER_TAG, "==>CXRender::CreateGlResource(): [WARNING] GL resource is ready!");
        return XERR_NONE;
    }
    // Checked before anything is stored, so a bad record leaves the renderer as it was.
    if (!p || !p->fnLockCameraImgData || !p->fnUnlockCameraImgData || !p->pRenderResource)
        return XERR_INVALID_PARAM;
    const unsigned long tStart = XOS_GetCurrTimeStamp();

    KeepRenderParam(p);
    UpdateRenderSize();
    XOS_Trace(RENDER_TAG, "==>CXRender::CreateGlResource(): sizeSurface(%d, %d)", (int)m_sizeRender.lWidth,
              (int)m_sizeRender.lHeight);

    CXRenderResource* res = m_pRenderResource;
    m_pQuadProgramExt = res->GetQuadProgramExt();
    m_pQuadProgram = res->GetQuadProgram();
    m_pNV212RGBProgram = res->GetNV212RGBProgram();
    m_pNV122RGBProgram = res->GetNV122RGBProgram();
    m_pBGRA2RGBAProgram = res->GetBGRA2RGBAProgram();
    m_pRGBA2RGBAProgram = res->GetRGBA2RGBAProgram();
    m_pBGFBO = res->GetBGFBO();
    m_pTempFBO0 = res->GetTempFBO0();
    m_pTempFBO1 = res->GetTempFBO1();
    m_dwYTextureId = res->GetYTextureId();
    m_dwUVTextureId = res->GetUVTextureId();
    // An invalid size does not stop the creation: the output rectangle may still be empty at this
    // point, and BeginRender and PrepareFrame size the framebuffers again for each frame.
    if (IsRenderSizeValid() && res->EnsureSharedFboSize(m_sizeRender) != XERR_NONE) XOS_ThrowException();

    XRESULT r = CreateAllTexture();
    if (r != XERR_NONE) {
        XOS_Trace(RENDER_TAG, "==>CXRender::CreateGlResource(): [ERROR] fail to create all texture");
        // The images that loaded keep their textures (live in this context) for the next
        // attempt, which reads only the missing ones; DestroyGlResource or a lost context
        // releases them.
        ForgetSharedObjects();
        m_bReady = 0;
        return r;
    }
    m_bReady = 1;
    XOS_Trace(RENDER_TAG, "==>CXRender::CreateGlResource(): successful, renderFBOSize=(%ld, %ld), costtime = %ld",
              m_sizeRender.lWidth, m_sizeRender.lHeight, (long)(XOS_GetCurrTimeStamp() - tStart));
    return XERR_NONE;
}

// Drops borrowed pointers and names without freeing them: they belong to CXRenderResource, which
// other renderers share. The pointers are set and cleared as a group, and
// RenderBigCaptureDataToFBO relies on that when it tests one program for the four conversion
// programs.
void CXRender::ForgetSharedObjects() {
    m_pQuadProgramExt = nullptr;
    m_pQuadProgram = nullptr;
    m_pNV212RGBProgram = nullptr;
    m_pNV122RGBProgram = nullptr;
    m_pBGRA2RGBAProgram = nullptr;
    m_pRGBA2RGBAProgram = nullptr;
    m_pBGFBO = nullptr;
    m_pTempFBO0 = nullptr;
    m_pTempFBO1 = nullptr;
    m_dwYTextureId = 0;
    m_dwUVTextureId = 0;
}

// For use while the GL context is still alive: the image textures are destroyed with flag 1, where
// ResetGlResource passes 0. The shader source buffer and the list of image files stay, so a later
// creation loads the same images under the same indices.
XRESULT CXRender::DestroyGlResource() {
    ForgetSharedObjects();
    DestroyAllTexture();
    m_bReady = 0;
    m_lCreateFailure = XERR_NONE;
    return XERR_NONE;
}

// For a context that is gone: the objects are given up and the bookkeeping starts again. The image
// file names stay, which lets the next creation load the textures anew in the new context.
// Pointers from GetShaderSourceBuffer are invalid from here on.
XRESULT CXRender::ResetGlResource() {
    XMemFree(m_pszShaderSource);
    m_pszShaderSource = nullptr;
    ForgetSharedObjects();
    ResetAllTexture();
    m_bReady = 0;
    // A new context: the next creation is tried at once.
    m_lCreateFailure = XERR_NONE;
    // The names a frame carried belong to the lost context.
    m_lFrameKind = XRENDER_FRAMEKIND_NONE;
    return XERR_NONE;
}

// ---------------------------------------------------------------------------------- per frame

XRESULT CXRender::BeginRender(_tag_XIRender_Param* p) {
    if (!p || !p->fnLockCameraImgData || !p->fnUnlockCameraImgData || !p->pRenderResource)
        return XERR_INVALID_PARAM;
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    if (!m_bReady) {
        // Read before EnsureGlResource, which may change the stored failure. While a failure
        // stands, the size trace is left out, otherwise it would appear with every frame.
        const bool bQuiet = m_lCreateFailure != XERR_NONE;
        XRESULT r = EnsureGlResource(p);
        if (!bQuiet)
            XOS_Trace(RENDER_TAG, "==>CXRender::BeginRender(): sizeSurface(%d, %d)", (int)p->lShortSide,
                      (int)p->lLongSide);
        if (r != XERR_NONE) {
            XOS_ThrowException();
            return r;
        }
    }
    // A renderer that was ready has skipped the creation, so the frame's record is taken over
    // here. The output framebuffer and its rectangle may differ from the last frame, which is why
    // the size is worked out again right after.
    KeepRenderParam(p);

    UpdateRenderSize();
    // Unlike PrepareFrame, this stops the frame: without a usable size the shared framebuffers
    // would have no storage to draw into. The camera picture has not been locked yet, so there is
    // nothing to unlock.
    if (!IsRenderSizeValid()) {
        XOS_Trace(RENDER_TAG, "==>CXRender::BeginRender(): [ERROR] bad render size (%ld, %ld)", m_sizeRender.lWidth,
                  m_sizeRender.lHeight);
        return XERR_BAD_STATE;
    }
    if (m_pRenderResource->EnsureSharedFboSize(m_sizeRender) != XERR_NONE) XOS_ThrowException();

    const unsigned long tCopy = XOS_GetCurrTimeStamp();
    // A memory frame costs its conversion alone here: the pass-through draws it from the frame
    // framebuffer, and TempFBO1 receives it only when VideoRecordRender asks.
    if (RenderCameraDataToBgFbo(p) != XERR_NONE) XOS_ThrowException();
    const unsigned long tEnd = XOS_GetCurrTimeStamp();
    XOS_Trace(RENDER_TAG,
              "==>CXRender::BeginRender(): finished, m_lSensorInstallRotAngle=%d, CopyTextureToFbo cost = %ldms, "
              "total_costTime=%ldms",
              (int)m_lSensorInstallRotAngle, (long)(tEnd - tCopy), (long)(tEnd - tStart));
    return XERR_NONE;
}

XRESULT CXRender::TurnBgFboToTempFbo() {
    // One pass straight into TempFBO1: a further unchanged copy through TempFBO0 would give
    // the same pixels (same size, texel centres) for one more full-screen pass per frame, and
    // nothing reads TempFBO0 afterwards. TempFBO0 stays free as scratch for derived renderers.
    const unsigned int program = ProgramName(m_pQuadProgram);
    const unsigned int fbo1 = FboName(m_pTempFBO1);
    _tag_Ombrix_InputTexture src;
    // VideoRecordRender calls this for a memory frame held in the frame framebuffer, so the source
    // is an ordinary 2-D texture and the external-texture argument of the copy can stay 0.
    if (program == 0 || fbo1 == 0 || GetFrameSource(&src) != XERR_NONE || src.lTextureId <= 0) {
        XOS_ThrowException();  // never draw into framebuffer 0 instead
        return XERR_BAD_STATE;
    }
    const __tag_XSize srcSize = {src.lWidth, src.lHeight};
    // Applies the turn code but passes 0 for the device angle: TempFBO1 holds the turned picture
    // without the device rotation, which RenderLayer adds in its own pass. VideoRecordRender then
    // copies it on with no further turn.
    XRESULT r = CXGLUtility::CopyTextureToFbo(program, 0, (unsigned int)src.lTextureId, 0, &src.rcValid, srcSize,
                                              m_lSensorInstallRotAngle, 0, fbo1, nullptr, m_sizeRender);
    if (r != XERR_NONE) XOS_ThrowException();
    return r;
}

// Copies the application's texture into BGFBO with its texture transform and valid rectangle
// applied, but with turn and device angle 0. GetFrameSource can therefore describe BGFBO with an
// identity transform and an empty valid rectangle, and the later passes still have to turn it.
// Applying the turn here as well would turn the picture twice.
XRESULT CXRender::DrawInputTextureToBgFbo() {
    const unsigned int program = ProgramName(m_pQuadProgramExt);
    const unsigned int bg = FboName(m_pBGFBO);
    if (program == 0 || bg == 0 || m_sInputTexture.lTextureId < 0) {
        XOS_ThrowException();
        return XERR_BAD_STATE;
    }
    _tag_XMatrix texMatrix;
    // A copy is handed on as the pass's own matrix, so the stored frame keeps the transform
    // exactly as the application gave it.
    XMemCpy(texMatrix.m, m_sInputTexture.fTexMatrix, sizeof(texMatrix.m));
    const __tag_XSize srcSize = {m_sInputTexture.lWidth, m_sInputTexture.lHeight};
    XRESULT r = CXGLUtility::RenderFilterToFbo(program, nullptr, nullptr, 0, (unsigned int)m_sInputTexture.lTextureId,
                                               m_sInputTexture.bOESTexture == 1 ? 1 : 0, &m_sInputTexture.rcValid,
                                               srcSize, 1.0f, nullptr, &texMatrix, 0, 0, bg, nullptr,
                                               m_pBGFBO->GetSize());
    if (r != XERR_NONE) XOS_ThrowException();
    return r;
}

// Hides where the current frame lives. With m_bFillBgFboForTextureFrame set it is BGFBO for both
// kinds of frame; otherwise a texture frame is the application's own texture and a memory frame is
// the shared frame framebuffer. The result is a description without ownership, good until the next
// frame or a change of the framebuffers. With no frame it returns XERR_BAD_STATE and leaves out
// untouched.
XRESULT CXRender::GetFrameSource(_tag_Ombrix_InputTexture* out) const {
    if (!out) return XERR_INVALID_PARAM;
    if (m_lFrameKind == XRENDER_FRAMEKIND_NONE) return XERR_BAD_STATE;
    if (!m_bFillBgFboForTextureFrame) {
        if (m_lFrameKind == XRENDER_FRAMEKIND_TEXTURE) {
            *out = m_sInputTexture;
            return XERR_NONE;
        }
        // A memory frame: the converted picture as a 2-D texture of the frame's own size.
        const CXGLFbo* frame = m_pRenderResource ? m_pRenderResource->GetFrameFBO() : nullptr;
        if (FboTexture(frame) == 0) return XERR_BAD_STATE;
        XMemSet(out, 0, sizeof(*out));
        out->bOESTexture = 0;
        out->lTextureId = (long)frame->GetTextureId();
        out->lWidth = frame->GetWidth();
        out->lHeight = frame->GetHeight();
        XMemCpy(out->fTexMatrix, kIdentity.m, sizeof(out->fTexMatrix));
        out->rcValid = m_rcFrameValid;
        return XERR_NONE;
    }
    if (FboTexture(m_pBGFBO) == 0) return XERR_BAD_STATE;
    XMemSet(out, 0, sizeof(*out));
    out->bOESTexture = 0;
    out->lTextureId = (long)m_pBGFBO->GetTextureId();
    out->lWidth = m_pBGFBO->GetWidth();
    out->lHeight = m_pBGFBO->GetHeight();
    XMemCpy(out->fTexMatrix, kIdentity.m, sizeof(out->fTexMatrix));
    return XERR_NONE;  // rcValid all 0: the whole picture
}

// Locks the newest camera picture and makes it the current frame. Every path after a successful
// lock unlocks exactly once; a failed lock is not unlocked and leaves the previous frame in place.
// A picture that is locked but unusable sets m_lFrameKind to none, so RenderLayer draws nothing
// instead of an older frame.
XRESULT CXRender::RenderCameraDataToBgFbo(_tag_XIRender_Param* p) {
    if (!p || !p->fnLockCameraImgData || !p->fnUnlockCameraImgData) return XERR_INVALID_PARAM;
    XOS_Trace(RENDER_TAG, "==>CXRender::RenderCameraDataToBgFbo():Enter...");
    const unsigned long tStart = XOS_GetCurrTimeStamp();

    _tag_Ombrix_ImgData img;
    XMemSet(&img, 0, sizeof(img));
    XRESULT r = p->fnLockCameraImgData(p->pUserData, &img);
    if (r != XERR_NONE) {
        XOS_ThrowException();
        return r;
    }
    // The size is tested before the angles are taken over, so an empty record cannot replace the
    // turn of the last real frame.
    const long w = img.sBitmap.width, h = img.sBitmap.height;
    if (w < 1 || h < 1) {
        XOS_Trace(RENDER_TAG, "==>CXRender::RenderCameraDataToBgFbo(): [ERROR] bad status, dataSize = (%ld, %ld)", w, h);
        p->fnUnlockCameraImgData(p->pUserData, &img);
        m_lFrameKind = XRENDER_FRAMEKIND_NONE;
        return XERR_BAD_STATE;
    }
    m_lSensorInstallRotAngle = img.lSensorInstallRotAngle;
    m_lDeviceRotAngle = img.lDeviceRotAngle;
    m_bFrameAnglesKnown = 1;

    // A texture frame costs no copy here: its name, size, transform and valid rectangle are noted
    // and the drawing passes sample it directly. Since that happens after the unlock, the
    // application must keep the texture alive until the frame has been drawn.
    if (img.lDataType != OMBRIX_DATATYPE_MEMORY) {
        m_sInputTexture.bOESTexture = img.bOESTexture;
        m_sInputTexture.lTextureId = img.lTextureId;
        m_sInputTexture.lWidth = w;
        m_sInputTexture.lHeight = h;
        XMemCpy(m_sInputTexture.fTexMatrix, img.fTexMatrix, sizeof(m_sInputTexture.fTexMatrix));
        m_sInputTexture.rcValid = img.rcValid;
        XOS_Trace(RENDER_TAG,
                  "==>CXRender::RenderCameraDataToBgFbo(): Input Texture ID = %ld, bOESTexture = %ld, Size = (%ld, %ld), "
                  "ValidRect = (%ld, %ld, %ld, %ld), res = %ld",
                  m_sInputTexture.lTextureId, m_sInputTexture.bOESTexture, w, h, img.rcValid.left, img.rcValid.top,
                  img.rcValid.right, img.rcValid.bottom, r);
        p->fnUnlockCameraImgData(p->pUserData, &img);
        m_lFrameKind = XRENDER_FRAMEKIND_TEXTURE;
        if (m_bFillBgFboForTextureFrame) {
            UpdateRenderSize();
            if (!IsRenderSizeValid() || m_pRenderResource->EnsureSharedFboSize(m_sizeRender) != XERR_NONE)
                return XERR_BAD_STATE;
            return DrawInputTextureToBgFbo();
        }
        return XERR_NONE;
    }

    // glTexImage2D reads as many bytes as size and format ask for and knows nothing of the
    // buffer's length, so a picture shorter than NeededPictureBytes would be read past its end.
    // More bytes than needed are accepted.
    if (img.lDataSize < 1 || !img.sBitmap.plane[0] || img.lDataSize < NeededPictureBytes(&img)) {
        XOS_Trace(RENDER_TAG,
                  "==>CXRender::RenderCameraDataToBgFbo(): [ERROR] bad status, pCameraData = 0x%x, dataSize = (%ld, %ld)",
                  Low32(img.sBitmap.plane[0]), w, h);
        p->fnUnlockCameraImgData(p->pUserData, &img);
        m_lFrameKind = XRENDER_FRAMEKIND_NONE;
        return XERR_BAD_STATE;
    }
    // The shared framebuffers must have storage at the render size, and the picture's target
    // storage before anything is drawn into it; framebuffer 0 is never a stand-in. The target
    // is BGFBO at the render size for a renderer that draws BGFBO for every frame, else
    // FrameFBO at the frame's own size (made again only when the frame size changes).
    UpdateRenderSize();
    const __tag_XSize frameSize = {w, h};
    CXGLFbo* target = nullptr;
    if (m_pRenderResource && IsRenderSizeValid() &&
        m_pRenderResource->EnsureSharedFboSize(m_sizeRender) == XERR_NONE) {
        if (m_bFillBgFboForTextureFrame)
            target = m_pBGFBO;
        else if (m_pRenderResource->EnsureFrameFboSize(frameSize) == XERR_NONE)
            target = m_pRenderResource->GetFrameFBO();
    }
    // Covers each failure above in one test: no shared resource, a bad render size, framebuffers
    // that could not be made, or a target without a GL name.
    if (FboName(target) == 0) {
        p->fnUnlockCameraImgData(p->pUserData, &img);
        m_lFrameKind = XRENDER_FRAMEKIND_NONE;
        XOS_ThrowException();
        return XERR_BAD_STATE;
    }

    const unsigned long format = img.sBitmap.format;
    const bool bSemiPlanarFrame = format == XBMP_FMT_NV21 || format == XBMP_FMT_NV12;
    // An RGBA or BGRA picture uses the first texture alone, so a missing chroma texture matters
    // for NV21 and NV12 only.
    if (m_dwYTextureId == 0 || (bSemiPlanarFrame && m_dwUVTextureId == 0)) {
        // The shared resources were never made: nothing to upload into.
        p->fnUnlockCameraImgData(p->pUserData, &img);
        m_lFrameKind = XRENDER_FRAMEKIND_NONE;
        XOS_ThrowException();
        return XERR_BAD_STATE;
    }

    XOS_Trace(RENDER_TAG, "==>CXRender::RenderCameraDataToBgFbo():Enter1...m_lSensorInstallRotAngle(%d), m_lDeviceRotAngle(%d)",
              (int)m_lSensorInstallRotAngle, (int)m_lDeviceRotAngle);
    CXGLProgram* pProgram = nullptr;
    long bSemiPlanar = 0;
    UploadPicture(&img, m_dwYTextureId, m_dwUVTextureId, &pProgram, &bSemiPlanar);
    // The picture can be unlocked before the conversion because glTexImage2D has copied the pixels
    // when it returns. ConvertPicture still reads the size and valid rectangle from the local
    // record, but never the pixel pointer.
    p->fnUnlockCameraImgData(p->pUserData, &img);
    XOS_Trace(RENDER_TAG, "==>CXRender::RenderCameraDataToBgFbo(): uloaded camera data.");
    const unsigned long tUploaded = XOS_GetCurrTimeStamp();

    r = ConvertPicture(pProgram, bSemiPlanar, m_dwYTextureId, m_dwUVTextureId, &img, FboName(target), target->GetSize());
    m_lFrameKind = XRENDER_FRAMEKIND_MEMORY;
    m_rcFrameValid = img.rcValid;
    const unsigned long tEnd = XOS_GetCurrTimeStamp();
    XOS_Trace(RENDER_TAG, "   CXRender::RenderCameraDataToBgFbo(): Exit, uploadTime=%ldms, convertTime=%ldms",
              (long)(tUploaded - tStart), (long)(tEnd - tUploaded));
    return r;
}

// Uploads a memory picture and picks its conversion program: NV21/NV12 as a luminance image
// (unit 0, yTex) and a luminance-alpha image of the chroma pairs (unit 1, uvTex); B,G,R,A and
// anything else as one RGBA image (unit 0, yTex). Rows are packed, so the unpack alignment is 1
// for the upload and restored afterwards.
void CXRender::UploadPicture(const _tag_Ombrix_ImgData* img, unsigned int yTex, unsigned int uvTex,
                             CXGLProgram** ppProgram, long* pbSemiPlanar) {
    const GLsizei w = (GLsizei)img->sBitmap.width, h = (GLsizei)img->sBitmap.height;
    const uint8_t* data = img->sBitmap.plane[0];
    const unsigned long format = img->sBitmap.format;

    // 4 is GL's initial alignment and stands in should the query write nothing. Without alignment
    // 1, a 642-byte luma row would be read as 644 bytes and the picture would shear.
    GLint oldAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // packed rows: any width
    CheckGlError();

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, yTex);
    SetUploadTexParams();
    if (format == XBMP_FMT_NV21 || format == XBMP_FMT_NV12) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
        CheckGlError();
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, uvTex);
        SetUploadTexParams();
        if ((w >> 1) >= 1 && (h >> 1) >= 1) {
            // The chroma pairs must follow the luma plane directly, at w * h bytes from plane[0];
            // the bitmap's other planes and its pitch are not looked at. In a luminance-alpha
            // texture the first byte of a pair appears in r, g and b and the second in a. NV21
            // stores V first and NV12 stores U first, so both share this upload and differ in the
            // conversion program.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, w >> 1, h >> 1, 0, GL_LUMINANCE_ALPHA,
                         GL_UNSIGNED_BYTE, data + (size_t)w * (size_t)h);
        } else {
            // One row or one column: no chroma pair at all. An empty texture would sample as
            // (0, 0, 0, 1), a strong colour; the picture is its luma with neutral chroma.
            static const uint8_t kNeutralPair[2] = {0x80, 0x80};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, 1, 1, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                         kNeutralPair);
        }
        CheckGlError();
        glBindTexture(GL_TEXTURE_2D, 0);
        // Back to unit 0, where yTex is still bound, so that the unbind after the two branches
        // releases that texture and not unit 1 again.
        glActiveTexture(GL_TEXTURE0);
        *ppProgram = format == XBMP_FMT_NV21 ? m_pNV212RGBProgram : m_pNV122RGBProgram;
        *pbSemiPlanar = 1;
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        CheckGlError();
        *ppProgram = format == XBMP_FMT_BGRA32 ? m_pBGRA2RGBAProgram : m_pRGBA2RGBAProgram;
        *pbSemiPlanar = 0;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
    CheckGlError();
}

// Draws the uploaded textures as one quad over the whole of fbo. A null program becomes name 0 and
// is refused before pProgram is used. The quad is read from client memory, so no buffer may be
// bound to GL_ARRAY_BUFFER, or GL would take the addresses for offsets. Afterwards framebuffer 0
// and unit 0 are bound, while the program and the viewport stay as set here.
XRESULT CXRender::ConvertPicture(CXGLProgram* pProgram, long bSemiPlanar, unsigned int yTex, unsigned int uvTex,
                                 const _tag_Ombrix_ImgData* img, unsigned int fbo, __tag_XSize size) {
    const unsigned int program = ProgramName(pProgram);
    if (program == 0 || fbo == 0) {
        XOS_ThrowException();
        return XERR_INVALID_PARAM;
    }
    // The conversion quad: u runs over the valid width of the picture.
    float r = 1.0f;
    // With a valid rectangle from 0 to 1280 in a picture 1440 wide, r is 1280 / 1440, about 0.889,
    // and the padding columns on the right stay out. A right edge of 0 means that no rectangle was
    // given, and the full width is used. Heights are not cut.
    if (img->rcValid.right > 0)
        r = (float)(img->rcValid.right - img->rcValid.left) / (float)img->sBitmap.width;
    // v is 0 at the bottom edge. The first row in memory is uploaded at v = 0, so it lands in the
    // lowest row of the framebuffer and the converted picture keeps the row order of the memory
    // image.
    const _tag_XGL_VertexInfo v0 = {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f}, v1 = {1.0f, 1.0f, 0.0f, r, 1.0f},
                              v2 = {1.0f, -1.0f, 0.0f, r, 0.0f}, v3 = {-1.0f, -1.0f, 0.0f, 0.0f, 0.0f};
    const _tag_XGL_VertexInfo quad[6] = {v0, v1, v2, v3, v0, v2};

    pProgram->Use();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, (GLsizei)size.lWidth, (GLsizei)size.lHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CheckGlError();

    const long pos = pProgram->GetAttribLocation("vPosition");
    const long tex = pProgram->GetAttribLocation("vTexcoord0");
    // A location below 0 means that the linked program has no such active attribute; passing it on
    // as an unsigned index would be a GL error.
    if (pos >= 0) {
        glVertexAttribPointer((GLuint)pos, 3, GL_FLOAT, GL_FALSE, sizeof(_tag_XGL_VertexInfo), &quad[0].x);
        glEnableVertexAttribArray((GLuint)pos);
    }
    if (tex >= 0) {
        glVertexAttribPointer((GLuint)tex, 2, GL_FLOAT, GL_FALSE, sizeof(_tag_XGL_VertexInfo), &quad[0].u);
        glEnableVertexAttribArray((GLuint)tex);
    }
    CheckGlError();

    if (bSemiPlanar) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, yTex);
        // The sampler gets the number of the texture unit, not the texture's name: 0 for the luma
        // image and 1 for the chroma pairs, matching the units the textures were just bound to.
        glUniform1i((GLint)pProgram->GetUniformLocation("textureY"), 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, uvTex);
        glUniform1i((GLint)pProgram->GetUniformLocation("textureUV"), 1);
    } else {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, yTex);
        glUniform1i((GLint)pProgram->GetUniformLocation("textureCamera"), 0);
    }
    CheckGlError();

    glDrawArrays(GL_TRIANGLES, 0, 6);
    CheckGlError();

    if (pos >= 0) glDisableVertexAttribArray((GLuint)pos);
    if (tex >= 0) glDisableVertexAttribArray((GLuint)tex);
    // Unit 1 is cleared for RGBA pictures as well, which is harmless there, and ending on unit 0
    // restores the unit that later code expects by default.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGlError();
    return XERR_NONE;
}

// Draws the current frame into the output rectangle of the output framebuffer. Of the layer record
// just lOpacity is used; its vertices, blend mode and rectangle have no effect here. BeginRender
// has to come first, since it provides the frame, the angles and the output description.
XRESULT CXRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (!layer || !m_pOutputFbo) return XERR_INVALID_PARAM;
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    const unsigned int program = ProgramName(m_pQuadProgramExt);
    if (program == 0) XOS_ThrowException();  // the pass answers 2 and draws nothing

    // Maps the 0..100 scale to 0..1, so 75 becomes 0.75. The value is not clamped here.
    const float opacity = (float)layer->lOpacity / 100.0f;
    const _tag_Ombrix_OutputFbo& out = *m_pOutputFbo;
    __tag_XRect rcOutput = out.rcOutput;
    const __tag_XSize dstSize = {out.lWidth, out.lHeight};

    // Either kind of frame: its source, turned by the turn code and rotated by the device angle.
    _tag_Ombrix_InputTexture src;
    if (GetFrameSource(&src) != XERR_NONE) return XERR_BAD_STATE;  // no frame yet: nothing to draw
    _tag_XMatrix texMatrix;
    XMemCpy(texMatrix.m, src.fTexMatrix, sizeof(texMatrix.m));
    const __tag_XSize srcSize = {src.lWidth, src.lHeight};
    const XRESULT r = CXGLUtility::RenderFilterToFbo(program, nullptr, nullptr, 0, (unsigned int)src.lTextureId,
                                                     src.bOESTexture == 1 ? 1 : 0, &src.rcValid, srcSize, opacity,
                                                     nullptr, &texMatrix, m_lSensorInstallRotAngle,
                                                     m_lDeviceRotAngle, (unsigned int)out.lFboId, &rcOutput, dstSize);
    if (r != XERR_NONE) XOS_ThrowException();
    XOS_Trace(RENDER_TAG, "==>CXRender::RenderLayer(): finished, costTime=%ldms", (long)(XOS_GetCurrTimeStamp() - tStart));
    return XERR_NONE;
}

// glFlush hands the queued commands to the driver but does not wait for them, so the time traced
// here is not the drawing time.
XRESULT CXRender::EndRender() {
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    glFlush();
    CheckGlError();
    XOS_Trace(RENDER_TAG, "==>CXRender::EndRender: finished, costTime=%ldms, m_lDeviceRotAngle=%d",
              (long)(XOS_GetCurrTimeStamp() - tStart), (int)m_lDeviceRotAngle);
    return XERR_NONE;
}

// Copies TempFBO1 over the whole output framebuffer, ignoring the output rectangle. Turn and angle
// are 0 because the picture in TempFBO1 has been turned already. The output description is the one
// kept from the latest frame, so the call belongs after BeginRender or PrepareFrame.
XRESULT CXRender::VideoRecordRender() {
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    // A renderer that draws its picture into TempFBO1 itself (the own-GL template) has it there;
    // for the others a memory frame is turned into it now.
    if (m_lFrameKind == XRENDER_FRAMEKIND_MEMORY && !m_bFillBgFboForTextureFrame && TurnBgFboToTempFbo() != XERR_NONE)
        return XERR_BAD_STATE;
    const unsigned int src = FboTexture(m_pTempFBO1);
    if (!m_pOutputFbo || src == 0) {
        XOS_ThrowException();
        return XERR_BAD_STATE;
    }
    const __tag_XSize dstSize = {m_pOutputFbo->lWidth, m_pOutputFbo->lHeight};
    XRESULT r = CXGLUtility::CopyTextureToFbo(ProgramName(m_pQuadProgram), 0, src, 0, nullptr, m_pTempFBO1->GetSize(),
                                              0, 0, (unsigned int)m_pOutputFbo->lFboId, nullptr, dstSize);
    if (r != XERR_NONE) XOS_ThrowException();
    XOS_Trace(RENDER_TAG, "==>CXRender::VideoRecordRender: finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - tStart));
    return XERR_NONE;
}

// ---------------------------------------------------------------------------------- read-back

void CXRender::ReadPixelsInto(__tag_XBITMAP* bmp, long w, long h) {
    // The bitmap's rows are w x 4 bytes: read with an alignment that cannot pad them.
    GLint oldAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, (GLsizei)w, (GLsizei)h, GL_RGBA, GL_UNSIGNED_BYTE, bmp->plane[0]);
    CheckGlError();
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
}

// Reads from whichever framebuffer is bound at the moment, starting at its lower left corner. On
// success the caller owns the bitmap and frees it with XBmpFree; when allocation fails, out is
// left untouched.
XRESULT CXRender::ReadPixelsToNewBitmap(long w, long h, __tag_XBITMAP** out) {
    __tag_XBITMAP* bmp = XBmpAlloc(XBMP_FMT_RGBA32, w, h);
    if (!bmp) return XERR_NO_MEMORY;
    ReadPixelsInto(bmp, w, h);
    *out = bmp;
    return XERR_NONE;
}

// Reads w x h pixels from (x0, y0) of framebuffer `fbo` (GL window coordinates, which may lie
// outside it) into bmp (0x4000, rows of w x 4 bytes, first row = bottom row). The bitmap is
// zeroed first and the read clipped to the clipW x clipH framebuffer, so no byte is left
// unwritten and what lies outside it stays 0. An incomplete framebuffer (never made, or of a
// lost context) or a GL error answers 1: the caller then hands out no picture.
XRESULT CXRender::ReadFramebuffer(unsigned int fbo, __tag_XBITMAP* bmp, long x0, long y0, long w, long h, long clipW,
                                  long clipH) {
    XMemSet(bmp->plane[0], 0, (long)bmp->pitch[0] * h);
    TakeGlErrors();  // errors left by earlier calls must not be taken for the read's own
    // A name that is no framebuffer (never made, deleted, or of a lost context) is not bound:
    // binding would make an empty one in the current context.
    if (fbo != 0 && !glIsFramebuffer((GLuint)fbo)) {
        XOS_Trace(RENDER_TAG, "==>CXRender::ReadFramebuffer(): [ERROR] %u is no framebuffer", fbo);
        TakeGlErrors();
        XOS_ThrowException();
        return XERR_FAILED;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)fbo);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        XOS_Trace(RENDER_TAG, "==>CXRender::ReadFramebuffer(): [ERROR] framebuffer %u incomplete, status=0x%x", fbo,
                  (unsigned int)status);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        TakeGlErrors();
        XOS_ThrowException();
        return XERR_FAILED;
    }
    // A renderbuffer attachment tells its size: never read beyond it.
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    // A texture attachment is not measured; for it the clip size passed by the caller stands. The
    // renderbuffer binding is put back after the query, so the caller's GL state does not change.
    if (type == GL_RENDERBUFFER) {
        GLint name = 0, rbW = 0, rbH = 0, oldRb = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRb);
        glBindRenderbuffer(GL_RENDERBUFFER, (GLuint)name);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &rbW);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &rbH);
        glBindRenderbuffer(GL_RENDERBUFFER, (GLuint)oldRb);
        if (rbW < clipW) clipW = rbW;
        if (rbH < clipH) clipH = rbH;
    }
    glGetError();  // the attachment queries are only hints
    // The bitmap's columns [i0, i1) and rows [j0, j1) lie inside the framebuffer.
    const long i0 = x0 < 0 ? -x0 : 0, j0 = y0 < 0 ? -y0 : 0;
    const long i1 = clipW - x0 < w ? clipW - x0 : w, j1 = clipH - y0 < h ? clipH - y0 : h;

    GLint oldAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // rows of 4-byte pixels are never padded
    // An empty overlap skips the read and still counts as success, with an all-zero bitmap.
    if (i1 > i0 && j1 > j0) {
        uint8_t* first = bmp->plane[0] + (size_t)j0 * (size_t)bmp->pitch[0] + (size_t)i0 * 4;
        // When full rows are wanted, they lie one after another in the bitmap and a single call
        // reads them. Otherwise the rows are read one by one, because glReadPixels would pack the
        // shorter rows without the gap up to the next bitmap row.
        if (i0 == 0 && i1 == w) {
            glReadPixels((GLint)x0, (GLint)(y0 + j0), (GLsizei)w, (GLsizei)(j1 - j0), GL_RGBA, GL_UNSIGNED_BYTE,
                         first);
        } else {
            for (long j = j0; j < j1; ++j)
                glReadPixels((GLint)(x0 + i0), (GLint)(y0 + j), (GLsizei)(i1 - i0), 1, GL_RGBA, GL_UNSIGNED_BYTE,
                             first + (size_t)(j - j0) * (size_t)bmp->pitch[0]);
        }
    }
    const GLenum err = glGetError();
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_nLastGlError = (int)err;
    if (err != GL_NO_ERROR) {
        XOS_Trace(RENDER_TAG, "==>CXRender::ReadFramebuffer(): [ERROR] glReadPixels failed, error=0x%x", (unsigned int)err);
        TakeGlErrors();
        XOS_ThrowException();
        return XERR_FAILED;
    }
    return XERR_NONE;
}

// glGetError may hold several flags and returns one per call, so emptying it takes a loop.
void CXRender::TakeGlErrors() {
    // Bounded: a lost context may report its error for ever.
    for (int i = 0; i < 16; ++i) {
        if (glGetError() == GL_NO_ERROR) break;
    }
}

// Reads back the picture last drawn into the output framebuffer as a new RGBA bitmap whose first
// row is the bottom row. On success the caller owns it and frees it with XBmpFree; on failure the
// result is null. Unlike the Dump functions it binds the framebuffer itself and does not depend on
// the current binding.
XRESULT CXRender::RenderToOutput(__tag_XBITMAP** out) {
    if (!out) return XERR_INVALID_PARAM;
    *out = nullptr;
    if (!m_pOutputFbo) return XERR_BAD_STATE;
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    // The size of the last frame drawn. Before its first BeginRender the renderer has none: the
    // read-back then takes the output rectangle of the description the engine holds for this
    // draw step, and reads what the output framebuffer holds.
    __tag_XSize size = m_sizeRender;
    if (!IsSizeValid(size)) size = GetOutputRectSize();
    if (!IsSizeValid(size)) {
        XOS_Trace(RENDER_TAG, "==>CXRender::RenderToOutput(): [ERROR] bad render size (%ld, %ld)", size.lWidth,
                  size.lHeight);
        return XERR_BAD_STATE;
    }
    const long w = size.lWidth, h = size.lHeight;
    __tag_XBITMAP* bmp = XBmpAlloc(XBMP_FMT_RGBA32, w, h);
    if (!bmp) {
        XOS_Trace(RENDER_TAG, "==>CXRender::RenderToOutput(): [ERROR] no memory for dump bitmap, size=(%ld, %ld)", w, h);
        return XERR_NO_MEMORY;
    }
    const unsigned long tAlloc = XOS_GetCurrTimeStamp();
    // The framebuffer is as large as the description says (when it says): what lies beyond
    // stays zero. The picture is read where the passes drew it: at the output rectangle (whose
    // top is counted from the framebuffer's top), or from (0, 0) when they drew over the whole
    // framebuffer (no size given, or a rectangle whose right is not beyond its left).
    const _tag_Ombrix_OutputFbo& o = *m_pOutputFbo;
    // Where the description gives no size, the picture's own size is the limit and clips nothing
    // at origin (0, 0).
    const long clipW = o.lWidth >= 1 ? o.lWidth : w;
    const long clipH = o.lHeight >= 1 ? o.lHeight : h;
    long x0 = 0, y0 = 0;
    if (o.lWidth >= 1 && o.lHeight >= 1 && o.rcOutput.right > o.rcOutput.left) {
        x0 = o.rcOutput.left;
        // The rectangle counts from the top and GL from the bottom. With a framebuffer 1920 high
        // and a rectangle from top 100 to bottom 1180, reading starts at row 1920 - 1180 = 740.
        // The larger of the two edges is used, so swapped edges give the same row.
        y0 = o.lHeight - (o.rcOutput.bottom > o.rcOutput.top ? o.rcOutput.bottom : o.rcOutput.top);
    }
    XRESULT r = ReadFramebuffer((unsigned int)o.lFboId, bmp, x0, y0, w, h, clipW, clipH);
    XOS_Trace(RENDER_TAG, "==>CXRender::RenderToOutput(): XBmpAlloc: costTime = %ldms, glReadPixels: costTime=%ldms",
              (long)(tAlloc - tStart), (long)(XOS_GetCurrTimeStamp() - tAlloc));
    if (r != XERR_NONE) {
        XBmpFree(bmp);  // a failed read hands out no picture
        return r;
    }
    *out = bmp;
    return XERR_NONE;
}

// The file and bitmap forms of Dump read the framebuffer bound by the caller, at the size of the
// last frame or at the size given, so bind the wanted one first.
XRESULT CXRender::Dump(const char* file) {
    return Dump(file, m_sizeRender.lWidth, m_sizeRender.lHeight);
}

XRESULT CXRender::Dump(const char* file, long w, long h) {
    if (!file) return XERR_INVALID_PARAM;
    __tag_XBITMAP* bmp = nullptr;
    if (ReadPixelsToNewBitmap(w, h, &bmp) != XERR_NONE) {
        XOS_Trace(RENDER_TAG, "==>CXRender::Dump(): [ERROR] no memory for dump bitmap, size=(%ld, %ld)", w, h);
        return XERR_NO_MEMORY;
    }
    XRESULT r = XBmpDump(bmp, file);
    XBmpFree(bmp);
    return r;
}

// Gives a 24-bit copy of the bound framebuffer without its alpha, top row first, whereas
// RenderToOutput gives RGBA with the bottom row first. The caller owns the result; when memory
// runs out, out is not written.
XRESULT CXRender::Dump(__tag_XBITMAP** out) {
    if (!out) return XERR_INVALID_PARAM;
    const long w = m_sizeRender.lWidth, h = m_sizeRender.lHeight;
    __tag_XBITMAP* rgba = nullptr;
    if (ReadPixelsToNewBitmap(w, h, &rgba) != XERR_NONE) {
        XOS_Trace(RENDER_TAG, "==>CXRender::Dump(): [ERROR] no memory for dump bitmap, size=(%ld, %ld)", w, h);
        return XERR_NO_MEMORY;
    }
    __tag_XBITMAP* rgb = XBmpAlloc(XBMP_FMT_RGB24, w, h);
    if (!rgb) {
        XOS_Trace(RENDER_TAG, "==>CXRender::Dump(): [ERROR] no memory for output bitmap, size=(%ld, %ld)", w, h);
        XBmpFree(rgba);
        return XERR_NO_MEMORY;
    }
    // Top row first: read-back row h-1 is the top of the picture.
    for (long y = 0; y < h; ++y) {
        // For h = 1080, output row 0 comes from read-back row 1079 and output row 1079 from row 0.
        // Each row start is computed from the bitmap's own pitch, since the two bitmaps may pad
        // their rows differently.
        const uint8_t* s = rgba->plane[0] + (size_t)(h - 1 - y) * (size_t)rgba->pitch[0];
        uint8_t* d = rgb->plane[0] + (size_t)y * (size_t)rgb->pitch[0];
        for (long x = 0; x < w; ++x) {
            d[3 * x + 0] = s[4 * x + 0];
            d[3 * x + 1] = s[4 * x + 1];
            d[3 * x + 2] = s[4 * x + 2];
        }
    }
    XBmpFree(rgba);
    *out = rgb;
    return XERR_NONE;
}

// ---------------------------------------------------------------------------------- full-size capture

XRESULT CXRender::TakeNewestFrameAngles() {
    // The callbacks are unset until a creation or a BeginRender has stored them, so a capture on
    // an unused renderer ends here and falls back on the picture's own angles.
    if (!m_fnLockCameraImgData || !m_fnUnlockCameraImgData) return XERR_BAD_STATE;
    _tag_Ombrix_ImgData img;
    XMemSet(&img, 0, sizeof(img));
    if (m_fnLockCameraImgData(m_pLockUserData, &img) != XERR_NONE) return XERR_BAD_STATE;
    XRESULT r = XERR_BAD_STATE;
    // The lock can succeed without a picture behind it. The old angles then stay, the call reports
    // failure, and the unlock below still runs because the lock was taken.
    if (img.sBitmap.width >= 1 && img.sBitmap.height >= 1) {
        m_lSensorInstallRotAngle = img.lSensorInstallRotAngle;
        m_lDeviceRotAngle = img.lDeviceRotAngle;
        m_bFrameAnglesKnown = 1;
        r = XERR_NONE;
    }
    m_fnUnlockCameraImgData(m_pLockUserData, &img);
    return r;
}

// First half of a full-size capture: converts the picture into capture framebuffer 0, turns it
// into framebuffer 1 and copies it back, so that both hold the turned picture. The device angle is
// left to the second half. After success BigCaptureDeinitFBOAndEnd must follow to release the
// framebuffers; after a failure they are gone already.
XRESULT CXRender::BigCaptureInitFBOAndBegin(__tag_XSize size, _tag_Ombrix_ImgData* picture) {
    XOS_Trace(RENDER_TAG, "==>CXRender::BigCaptureInitFBOAndBegin(): Enter");
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    if (!m_pRenderResource || !picture) {
        XOS_ThrowException();
        return XERR_INVALID_PARAM;
    }
    // Refuse before allocating two framebuffers of the capture size.
    if (!m_pRenderResource->IsValidFboSize(size) || picture->lDataSize < 1 || picture->sBitmap.width < 1 ||
        picture->sBitmap.height < 1 || !picture->sBitmap.plane[0] || picture->lDataSize < NeededPictureBytes(picture)) {
        XOS_ThrowException();
        return XERR_INVALID_PARAM;
    }
    // The turn of the engine's newest frame; before any frame, the picture's own.
    if (TakeNewestFrameAngles() != XERR_NONE && !m_bFrameAnglesKnown) {
        m_lSensorInstallRotAngle = picture->lSensorInstallRotAngle;
        m_lDeviceRotAngle = picture->lDeviceRotAngle;
    }

    XRESULT r = m_pRenderResource->InitCaptureResource(size);
    if (r != XERR_NONE) {
        XOS_ThrowException();
        return r;  // nothing is left behind
    }
    const unsigned long tInit = XOS_GetCurrTimeStamp();
    CXGLFbo* fbo0 = m_pRenderResource->GetCaptureFBO0();
    CXGLFbo* fbo1 = m_pRenderResource->GetCaptureFBO1();
    r = RenderBigCaptureDataToFBO(picture, size, fbo0->GetFboId());
    if (r == XERR_NONE) {
        // A capture can come before the renderer has created its resources. Its own pointer is
        // then null and the shared program is fetched directly; the second half does the same.
        const unsigned int program = ProgramName(m_pQuadProgram ? m_pQuadProgram : m_pRenderResource->GetQuadProgram());
        // Two framebuffers are needed because a pass cannot sample the texture it is drawing into:
        // the turn goes from 0 to 1, and the plain copy brings the result back to 0.
        r = CXGLUtility::CopyTextureToFbo(program, 0, fbo0->GetTextureId(), 0, nullptr, size, m_lSensorInstallRotAngle,
                                          0, fbo1->GetFboId(), nullptr, size);
        if (r == XERR_NONE)
            r = CXGLUtility::CopyTextureToFbo(program, 0, fbo1->GetTextureId(), 0, nullptr, size, 0, 0,
                                              fbo0->GetFboId(), nullptr, size);
    }
    if (r != XERR_NONE) {
        XOS_ThrowException();
        m_pRenderResource->DeinitCaptureResource();
        return r;
    }
    XOS_Trace(RENDER_TAG, "==>CXRender::BigCaptureInitFBOAndBegin(): init fbo costTime = %ldms, render bg costTime = %ldms",
              (long)(tInit - tStart), (long)(XOS_GetCurrTimeStamp() - tInit));
    return XERR_NONE;
}

XRESULT CXRender::RenderBigCaptureDataToFBO(_tag_Ombrix_ImgData* picture, __tag_XSize size, unsigned int fbo) {
    // Tests the picture again although BigCaptureInitFBOAndBegin has done so, as this method takes
    // any picture and target from its caller. Target 0 is refused, so the capture is never drawn
    // into the default framebuffer.
    if (!picture || picture->lDataSize < 1 || picture->sBitmap.width < 1 || picture->sBitmap.height < 1 ||
        size.lWidth < 1 || size.lHeight < 1 || !picture->sBitmap.plane[0] ||
        picture->lDataSize < NeededPictureBytes(picture) || fbo == 0)
        return XERR_INVALID_PARAM;
    if (!m_pRenderResource) return XERR_BAD_STATE;
    const unsigned int yTex = m_pRenderResource->GetYTextureIdForCapture();
    const unsigned int uvTex = m_pRenderResource->GetUVTextureIdForCapture();
    if (yTex == 0 || uvTex == 0) return XERR_BAD_STATE;
    // Fetches just the conversion programs and leaves m_bReady at 0, so the next frame still runs
    // the complete creation.
    if (!m_pNV212RGBProgram) {
        // Not created yet: the shared programs are still the engine's.
        m_pNV212RGBProgram = m_pRenderResource->GetNV212RGBProgram();
        m_pNV122RGBProgram = m_pRenderResource->GetNV122RGBProgram();
        m_pBGRA2RGBAProgram = m_pRenderResource->GetBGRA2RGBAProgram();
        m_pRGBA2RGBAProgram = m_pRenderResource->GetRGBA2RGBAProgram();
    }
    CXGLProgram* pProgram = nullptr;
    long bSemiPlanar = 0;
    UploadPicture(picture, yTex, uvTex, &pProgram, &bSemiPlanar);
    return ConvertPicture(pProgram, bSemiPlanar, yTex, uvTex, picture, fbo, size);
}

// Second half of a capture: rotates the turned picture by the device angle from framebuffer 1 into
// 0, reads it into a new RGBA bitmap and hands that to the caller, who frees it with XBmpFree.
// Each path that has a shared resource releases the capture framebuffers, also with a null out, so
// a failed call needs no further cleanup. On failure out is not written.
XRESULT CXRender::BigCaptureDeinitFBOAndEnd(__tag_XBITMAP** out, __tag_XSize size) {
    if (!out) {
        if (m_pRenderResource) m_pRenderResource->DeinitCaptureResource();
        return XERR_INVALID_PARAM;
    }
    XOS_Trace(RENDER_TAG, "==>CXRender::BigCaptureDeinitFBOAndEnd(): Enter");
    if (!m_pRenderResource) return XERR_BAD_STATE;
    CXGLFbo* fbo0 = m_pRenderResource->GetCaptureFBO0();
    CXGLFbo* fbo1 = m_pRenderResource->GetCaptureFBO1();
    // The size must equal the one given to the first half: it serves for the bitmap, the copy and
    // the read alike.
    const __tag_XSize capSize = m_pRenderResource->GetCaptureSize();
    if (fbo0->GetFboId() == 0 || fbo1->GetFboId() == 0 || capSize.lWidth != size.lWidth ||
        capSize.lHeight != size.lHeight) {
        // No capture picture of this size was made: never read framebuffer 0 instead.
        m_pRenderResource->DeinitCaptureResource();
        return XERR_BAD_STATE;
    }
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    __tag_XBITMAP* bmp = XBmpAlloc(XBMP_FMT_RGBA32, size.lWidth, size.lHeight);
    if (!bmp) {
        XOS_Trace(RENDER_TAG, "==>CXRender::BigCaptureDeinitFBOAndEnd(): [ERROR] no memory for Capture Bmp, size=(%ld, %ld)",
                  size.lWidth, size.lHeight);
        m_pRenderResource->DeinitCaptureResource();
        return XERR_NO_MEMORY;
    }
    const unsigned long tAlloc = XOS_GetCurrTimeStamp();
    XOS_Trace(RENDER_TAG, "==>CXRender::BigCaptureDeinitFBOAndEnd(): tqdebug 1: pCaptureBmp=%x", Low32(bmp));
    CXGLProgram* pQuad = m_pQuadProgram ? m_pQuadProgram : m_pRenderResource->GetQuadProgram();
    XOS_Trace(RENDER_TAG, "==>CXRender::BigCaptureDeinitFBOAndEnd(): tqdebug 2 :hQuadProgram=%x", ProgramName(pQuad));
    XRESULT r = CXGLUtility::CopyTextureToFbo(ProgramName(pQuad), 0, fbo1->GetTextureId(), 0, nullptr, size, 0,
                                              m_lDeviceRotAngle, fbo0->GetFboId(), nullptr, size);
    XOS_Trace(RENDER_TAG, "==>CXRender::BigCaptureDeinitFBOAndEnd(): tqdebug 3 : res =%d", (int)r);
    if (r != XERR_NONE) {
        XOS_ThrowException();
        XBmpFree(bmp);
        m_pRenderResource->DeinitCaptureResource();
        return r;
    }
    r = ReadFramebuffer(fbo0->GetFboId(), bmp, 0, 0, size.lWidth, size.lHeight, size.lWidth, size.lHeight);
    if (r != XERR_NONE) {
        XBmpFree(bmp);
        m_pRenderResource->DeinitCaptureResource();
        return r;
    }
    XOS_Trace(RENDER_TAG, "==>CXRender::BigCaptureDeinitFBOAndEnd(): tqdebug 4 ");
    *out = bmp;
    XOS_Trace(RENDER_TAG, "==>CXRender::BigCaptureDeinitFBOAndEnd(): XBmpAlloc costTime = %ldms, glReadPixels costTime=%ldms",
              (long)(tAlloc - tStart), (long)(XOS_GetCurrTimeStamp() - tAlloc));
    m_pRenderResource->DeinitCaptureResource();
    return XERR_NONE;
}

// ---------------------------------------------------------------------------------- texture images

XRESULT CXRender::AddTextureImg(const char* file, long* index) {
    if (!file) return XERR_INVALID_PARAM;
    if (m_lTextureCount >= XRENDER_MAX_TEXTURE_IMG) {
        XOS_Trace(RENDER_TAG, "==>CXRender::AddTextureImg(): [ERROR] no buffer for texture");
        return XERR_NO_MEMORY;
    }
    char* copy = nullptr;
    if (XSCsDuplicate(file, &copy) != XERR_NONE || !copy) {
        XOS_Trace(RENDER_TAG, "==>CXRender::AddTextureImg(): [ERROR] no memory for image file");
        return XERR_NO_MEMORY;
    }
    // The renderer owns the copied name and keeps it until its destructor, because the image has
    // to be read again after a lost context. The count goes up last, once the slot is filled, so
    // slots below m_lTextureCount have a name.
    const long slot = m_lTextureCount;
    m_pszTextureFiles[slot] = copy;
    if (index) *index = slot;
    m_lTextureCount = slot + 1;
    XOS_Trace(RENDER_TAG, "==>CXRender::AddTextureImg(): finished, lTextureIndex=%ld", slot);
    return XERR_NONE;
}

long CXRender::GetTextureImgCount() const {
    return m_lTextureCount;
}

XRESULT CXRender::CreateAllTexture() {
    if (m_lTextureCount < 1) {
        XOS_Trace(RENDER_TAG, "==>CXRender::CreateTexture(): finished, no texture");
        return XERR_NONE;
    }
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    // Only the images without a live texture are read: after a failed attempt (one image missing)
    // the others stay as they were made.
    CXResourceMgr loader;
    // Maps the loader's order to the texture slots. With four images of which 0 and 2 are live,
    // lSlot holds 1 and 3: loaded bitmap 0 belongs to slot 1 and bitmap 1 to slot 3.
    long lSlot[XRENDER_MAX_TEXTURE_IMG];
    long lToLoad = 0;
    for (long i = 0; i < m_lTextureCount; ++i) {
        if (m_pTextures[i]) continue;
        XRESULT r = loader.AddToLoadList(m_pszTextureFiles[i]);
        if (r != XERR_NONE) {
            XOS_Trace(RENDER_TAG, "==>CXRender::CreateAllTexture(): [ERROR] fal to add texture image, res=0x%x", (unsigned int)r);
            return XERR_NO_MEMORY;
        }
        lSlot[lToLoad++] = i;
    }
    if (lToLoad > 0) {
        if (loader.LoadBegin() != XERR_NONE) {
            XOS_ThrowException();
            return XERR_NO_MEMORY;
        }
        loader.LoadWaiting(-1);
    }
    const unsigned long tLoaded = XOS_GetCurrTimeStamp();
    XRESULT result = XERR_NONE;
    // Goes on after an image that failed, so the others still get their textures and the next
    // attempt has less to read. The first failure is traced and decides the result; a failed slot
    // stays null, which marks it for loading again.
    for (long k = 0; k < lToLoad; ++k) {
        const long i = lSlot[k];
        __tag_XBITMAP* bmp = loader.GetLoadedBmpByIndex(k);
        m_pTextures[i] = bmp ? CXGLTexture::CreateXGLTexture(bmp, 0) : nullptr;
        if (!m_pTextures[i] && result == XERR_NONE) {
            XOS_Trace(RENDER_TAG, "==>CXRender::CreateTexture(): [ERROR] no memory for texture, m_lTextureCount==%d, i==%d",
                      (int)m_lTextureCount, (int)i);
            result = XERR_NO_MEMORY;
        }
    }
    // Comes after the loop because the textures are made from bitmaps that the loader provides.
    if (lToLoad > 0) loader.LoadEnd();
    if (result != XERR_NONE) return result;
    XOS_Trace(RENDER_TAG, "==>CXRender::CreateTexture(): finished, load %ld textures, loadImg=%ldms, createTxr=%ldms",
              lToLoad, (long)(tLoaded - tStart), (long)(XOS_GetCurrTimeStamp() - tLoaded));
    return XERR_NONE;
}

XRESULT CXRender::DestroyAllTexture() {
    for (long i = 0; i < m_lTextureCount && i < XRENDER_MAX_TEXTURE_IMG; ++i) {
        CXGLTexture::DestroyXGLTexture(m_pTextures[i], 1);
        m_pTextures[i] = nullptr;  // never leave a freed object behind
    }
    return XERR_NONE;
}

// Walks the full array rather than the count, and passes 0 where DestroyAllTexture passes 1,
// because the texture names may belong to a context that no longer exists. The nulled slots make
// CreateAllTexture load every registered image again.
XRESULT CXRender::ResetAllTexture() {
    for (int i = 0; i < XRENDER_MAX_TEXTURE_IMG; ++i) {
        CXGLTexture::DestroyXGLTexture(m_pTextures[i], 0);
        m_pTextures[i] = nullptr;
    }
    return XERR_NONE;
}
