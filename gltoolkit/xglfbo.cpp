// CXGLFbo: a framebuffer with one RGBA colour texture.
#include "gltoolkit/xglfbo.h"

#include "gltoolkit/xgl.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

#define XGLFBO_TAG "OMBRIX_ENG_XGLFBO"


CXGLFbo::CXGLFbo() : m_hFbo(0), m_hTexture(0), m_sizeFbo(), m_dwGLError(0) {}

// Makes no GL call, so the framebuffer and texture names must be released through Deinit while
// their context is current.
CXGLFbo::~CXGLFbo() {}

// glGetError hands back a recorded error and resets it, so the value is kept in m_dwGLError before
// the test. An error left pending by earlier GL code also shows up here, not only one from the
// call just above.
void CXGLFbo::CheckGLError() {
    m_dwGLError = (int32_t)glGetError();
    if (m_dwGLError != 0) XOS_ThrowException();
}

// Specifies the bound 2-D texture's image from a 0x4000 bitmap of whole-word rows.
static void UploadRGBA(const __tag_XBITMAP* pBmp) {
    // With alignment 4, GL reads rows of width * 4 bytes with no padding: a width of 3 gives
    // 12-byte rows. If the caller had left 8 set, GL would step 16 bytes per row and skew the
    // image, hence the fixed value and the restore afterwards.
    GLint oldAlign = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlign);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pBmp->width, pBmp->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pBmp->plane[0]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlign);
}

// Acts on the texture bound to the active unit. ES 2.0 samples textures whose sides are not powers
// of two only with edge clamping and a filter without mipmaps, and the default minifying filter
// expects mipmaps.
static void SetLinearClamped() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// The largest side a framebuffer texture can have here: the smaller of the texture and
// renderbuffer limits (0 when GL answers neither).
static long MaxFboSide() {
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    if (glGetError() != GL_NO_ERROR) XOS_ThrowException();
    return (long)(maxTexture < maxRenderbuffer ? maxTexture : maxRenderbuffer);
}

// Overwrites both GL names without deleting old ones, so an object already set up needs Deinit(1)
// first, as XGLFbo_KeepSize does. On return framebuffer 0 is bound, not whatever the caller had.
long CXGLFbo::Init(__tag_XSize size) {
    if (size.lWidth < 1 || size.lHeight < 1) return XERR_INVALID_PARAM;
    // A caller's size is checked against the GPU before anything is asked for.
    const long lMaxSide = MaxFboSide();
    // Each side is tested on its own: with limits of 4096 and 8192 the bound is 4096, so 4097x16
    // is refused. A limit of 0 refuses every size. Nothing in the object has changed at this
    // point.
    if (size.lWidth > lMaxSide || size.lHeight > lMaxSide) {
        XOS_Trace(XGLFBO_TAG, "==>CXGLFbo::Init(): [ERROR] size %ldx%ld above the GPU limit %ld", size.lWidth,
                  size.lHeight, lMaxSide);
        return XERR_NO_MEMORY;
    }

    m_sizeFbo = size;
    glGenFramebuffers(1, &m_hFbo);
    CheckGLError();
    // Stays bound through the attachment, the status check and the clear, since those act on the
    // bound framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, m_hFbo);
    CheckGLError();
    glGenTextures(1, &m_hTexture);
    CheckGLError();
    glActiveTexture(GL_TEXTURE0);
    CheckGLError();
    glBindTexture(GL_TEXTURE_2D, m_hTexture);
    CheckGLError();
    // Storage without an image from memory; cleared once the framebuffer is complete.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, (GLsizei)size.lWidth, (GLsizei)size.lHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    const GLenum texError = glGetError();
    m_dwGLError = (int32_t)texError;
    if (texError != GL_NO_ERROR) XOS_ThrowException();
    SetLinearClamped();
    CheckGLError();
    glBindTexture(GL_TEXTURE_2D, 0);
    CheckGLError();
    if (texError == GL_OUT_OF_MEMORY) {
        XOS_Trace(XGLFBO_TAG, "==>CXGLFbo::Init(): [ERROR] no memory for a %ldx%ld texture", size.lWidth,
                  size.lHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        CheckGLError();
        return XERR_NO_MEMORY;
    }

    // Attaches by name, so it does not matter that the texture was unbound above.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_hTexture, 0);
    CheckGLError();
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    CheckGLError();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        XOS_Trace(XGLFBO_TAG, "==>CXGLFbo::Init(): [ERROR] fail to bind texture, status=0x%x", status);
        // Not left bound: the next draw must not land in a framebuffer that cannot take it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        CheckGLError();
        return XERR_FAILED;
    }
    ClearToOpaqueBlack();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGLError();
    return XERR_NONE;
}

// Clears the bound framebuffer to opaque black whatever the caller's clear colour, colour mask
// and scissor test are, and puts those back.
void CXGLFbo::ClearToOpaqueBlack() {
    GLfloat clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
    CheckGLError();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    CheckGLError();
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    if (bScissor) glEnable(GL_SCISSOR_TEST);
    CheckGLError();
}

// With bDestroy 0 the names are forgotten without any GL call, which suits a context that is
// already gone. The zeroed names make a second call harmless. m_sizeFbo keeps its old value, so
// the size alone does not show that a framebuffer exists.
long CXGLFbo::Deinit(long bDestroy) {
    if (bDestroy) {
        if (m_hFbo != 0) {
            glDeleteFramebuffers(1, &m_hFbo);
            CheckGLError();
        }
        if (m_hTexture != 0) {
            glDeleteTextures(1, &m_hTexture);
            CheckGLError();
        }
    }
    m_hFbo = 0;
    m_hTexture = 0;
    return XERR_NONE;
}

long CXGLFbo::Clear() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_hFbo);
    CheckGLError();
    // The viewport does not limit glClear, but this setting outlasts the call; drawing to a target
    // of another size needs its own viewport.
    glViewport(0, 0, (GLsizei)m_sizeFbo.lWidth, (GLsizei)m_sizeFbo.lHeight);
    CheckGLError();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CheckGLError();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    CheckGLError();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGLError();
    return XERR_NONE;
}

long CXGLFbo::SetBitmap(__tag_XBITMAP* pBmp) {
    // The size must match exactly because the upload respecifies the texture's storage. Rows must
    // be tightly packed, as no row stride is passed to GL: a width of 640 needs a pitch of 2560.
    if (!pBmp || pBmp->format != XBMP_FMT_RGBA32 || pBmp->width != m_sizeFbo.lWidth ||
        pBmp->height != m_sizeFbo.lHeight || !pBmp->plane[0] || pBmp->pitch[0] != pBmp->width * 4)
        return XERR_INVALID_PARAM;
    glActiveTexture(GL_TEXTURE0);
    CheckGLError();
    glBindTexture(GL_TEXTURE_2D, m_hTexture);
    CheckGLError();
    UploadRGBA(pBmp);
    CheckGLError();
    SetLinearClamped();
    CheckGLError();
    glBindTexture(GL_TEXTURE_2D, 0);
    CheckGLError();
    return XERR_NONE;
}

long CXGLFbo::Dump(char* szFile) {
    if (!szFile || m_sizeFbo.lWidth < 1 || m_sizeFbo.lHeight < 1) return XERR_INVALID_PARAM;
    __tag_XBITMAP* pBmp = XBmpAlloc(XBMP_FMT_RGBA32, m_sizeFbo.lWidth, m_sizeFbo.lHeight);
    if (!pBmp) return XERR_NO_MEMORY;
    glBindFramebuffer(GL_FRAMEBUFFER, m_hFbo);
    CheckGLError();
    GLint oldAlign = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlign);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, pBmp->width, pBmp->height, GL_RGBA, GL_UNSIGNED_BYTE, pBmp->plane[0]);
    CheckGLError();
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlign);
    // glReadPixels delivers the bottom row first, so the rows are reversed before the bitmap is
    // written.
    XBmpVerteicalFlipSelf(pBmp);
    // The result is held until the bitmap is freed and framebuffer 0 is bound again, so a failed
    // write goes through the same cleanup.
    long res = XBmpDump(pBmp, szFile);
    XBmpFree(pBmp);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGLError();
    return res;
}

// Asks for the renderbuffer limit alone, whereas Init also applies the texture limit and may
// therefore accept less.
int CXGLFbo::GetSupportMaxFboSize() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (glGetError() != GL_NO_ERROR) XOS_ThrowException();
    return (int)maxSize;
}

// Leaves a live framebuffer of the same size untouched, pixels included; any other case rebuilds
// it and loses the old contents. fbo must not be null, while pChanged may be.
long XGLFbo_KeepSize(CXGLFbo* fbo, __tag_XSize size, long* pChanged) {
    if (pChanged != nullptr) *pChanged = 0;
    if (fbo->GetFboId() != 0 && fbo->GetWidth() == size.lWidth && fbo->GetHeight() == size.lHeight)
        return XERR_NONE;
    // Set before the rebuild, so it reads 1 even when Init then fails.
    if (pChanged != nullptr) *pChanged = 1;
    fbo->Deinit(1);
    const long res = fbo->Init(size);
    // Also brings the name back to 0, so the next call tries Init again instead of taking the
    // matching size for a usable framebuffer.
    if (res != XERR_NONE) fbo->Deinit(1);  // an incomplete framebuffer keeps its names
    return res;
}
