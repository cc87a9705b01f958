// CXGLTexture: 2-D textures, empty or from bitmaps.
#include "gltoolkit/xgltexture.h"

#include <new>

#include "gltoolkit/xgl.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Owns one 2-D texture name with its size and filter mode, and fills it from bitmaps. The bitmap
// Init and UpdateContent both check the format and row layout, then share Upload, which works on
// the stored name and filter mode; those must be set before it runs. The size is recorded after
// the upload has succeeded. The Create and Destroy functions pair construction with the platform
// allocator, and GL names are released by Deinit or a refused upload, not by the destructor.
#define XGLTEXTURE_TAG "OMBRIX_ENG_XGLTEXTURE"

namespace {

// GL format and bytes per pixel of the bitmap formats a texture takes.
struct XTextureFormat {
    unsigned long dwBmpFormat;
    GLenum glFormat;
    long lBytesPerPixel;
};

const XTextureFormat kTextureFormats[] = {
    {XBMP_FMT_GRAY8, GL_LUMINANCE, 1},
    {XBMP_FMT_RGB24, GL_RGB, 3},
    {XBMP_FMT_RGBA32, GL_RGBA, 4},
};

// Null stands for a format outside the table, which Upload and Init test before using the entry.
const XTextureFormat* FindFormat(unsigned long dwFormat) {
    for (const XTextureFormat& f : kTextureFormats)
        if (f.dwBmpFormat == dwFormat) return &f;
    return nullptr;
}

// The unpack alignment under which GL steps from row to row by exactly the bitmap's pitch, or 0
// when none does (a pitch shorter than a row, or padding no alignment explains).
GLint AlignmentForPitch(long lRowBytes, long lPitch) {
    static const GLint kAlignments[] = {4, 1, 2, 8};
    for (GLint a : kAlignments) {
        // Rounds the row up to a multiple of a. Five RGB pixels take 15 bytes: a pitch of 16
        // matches 4, a pitch of 15 falls through to 1, and 20 matches none.
        long rounded = (lRowBytes + a - 1) / a * a;
        if (rounded == lPitch) return a;
    }
    return 0;
}

}  // namespace

CXGLTexture::CXGLTexture() : m_hTexture(0), m_lWidth(0), m_lHeight(0), m_dwGLError(0), m_lFilterMode(0) {}

CXGLTexture::~CXGLTexture() {}

void CXGLTexture::CheckGLError() {
    m_dwGLError = (int32_t)glGetError();
    if (m_dwGLError != 0) XOS_ThrowException();
}

__tag_XSize CXGLTexture::GetSize() const {
    __tag_XSize size = {m_lWidth, m_lHeight};
    return size;
}

// Any mode other than nearest becomes linear. Neither filter uses mipmaps, so a texture with a
// single level is complete.
static void SetSampling(long lFilterMode) {
    GLint filter = (lFilterMode == XGLTEXTURE_FILTER_NEAREST) ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Makes a name with sampling set but no image: the size is merely recorded, and the pixels can
// arrive with UpdateContent, whose bitmap may have another size.
long CXGLTexture::Init(long lWidth, long lHeight, long lFilterMode) {
    GLuint hTexture = 0;
    glGenTextures(1, &hTexture);
    CheckGLError();
    if (hTexture == 0) {
        XOS_Trace(XGLTEXTURE_TAG, "==>CXGLTexture::Init(): init with size, [ERROR] fail to create texture");
        return XERR_UNSUPPORTED;
    }
    m_hTexture = hTexture;
    glActiveTexture(GL_TEXTURE0);
    CheckGLError();
    glBindTexture(GL_TEXTURE_2D, m_hTexture);
    CheckGLError();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    CheckGLError();
    SetSampling(lFilterMode);
    CheckGLError();
    glBindTexture(GL_TEXTURE_2D, 0);
    CheckGLError();
    m_lWidth = lWidth;
    m_lHeight = lHeight;
    m_lFilterMode = lFilterMode;
    return XERR_NONE;
}

// Binds the name on unit 0 and specifies its image from the bitmap; 3 (name deleted) when GL
// refuses the image, 2 for rows GL cannot step through.
long CXGLTexture::Upload(__tag_XBITMAP* pBmp, unsigned int dwGLFormat) {
    const XTextureFormat* fmt = FindFormat(pBmp->format);
    GLint align = fmt ? AlignmentForPitch((long)pBmp->width * fmt->lBytesPerPixel, (long)pBmp->pitch[0]) : 0;
    if (align == 0) return XERR_INVALID_PARAM;

    glActiveTexture(GL_TEXTURE0);
    CheckGLError();
    glBindTexture(GL_TEXTURE_2D, m_hTexture);
    CheckGLError();
    GLint oldAlign = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlign);
    CheckGLError();
    glPixelStorei(GL_UNPACK_ALIGNMENT, align);
    CheckGLError();
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)dwGLFormat, pBmp->width, pBmp->height, 0, dwGLFormat, GL_UNSIGNED_BYTE,
                 pBmp->plane[0]);
    CheckGLError();
    // Kept aside because the next check overwrites m_dwGLError; the alignment is restored before
    // the error is acted on.
    int32_t uploadError = m_dwGLError;
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlign);
    CheckGLError();
    if (uploadError != GL_NO_ERROR) {
        // Too large or out of memory: an imageless texture would draw black without a word.
        glBindTexture(GL_TEXTURE_2D, 0);
        CheckGLError();
        glDeleteTextures(1, &m_hTexture);
        CheckGLError();
        m_hTexture = 0;
        m_dwGLError = uploadError;
        return XERR_UNSUPPORTED;
    }
    SetSampling(m_lFilterMode);
    CheckGLError();
    glBindTexture(GL_TEXTURE_2D, 0);
    CheckGLError();
    return XERR_NONE;
}

static bool BitmapUsable(const __tag_XBITMAP* pBmp) {
    return pBmp->width >= 1 && pBmp->height >= 1 && pBmp->plane[0] != nullptr;
}

long CXGLTexture::Init(__tag_XBITMAP* pBmp, long lFilterMode) {
    if (!pBmp) return XERR_INVALID_PARAM;
    const XTextureFormat* fmt = FindFormat(pBmp->format);
    if (!fmt) {
        XOS_Trace(XGLTEXTURE_TAG, "==>CXGLTexture::Init(): [ERROR] init with bitmap, unspported format, 0x%x",
                  (unsigned int)pBmp->format);
        return XERR_UNSUPPORTED;
    }
    // Checked before a name is generated, so an unusable bitmap leaves the object unchanged.
    if (!BitmapUsable(pBmp) || AlignmentForPitch((long)pBmp->width * fmt->lBytesPerPixel, pBmp->pitch[0]) == 0)
        return XERR_INVALID_PARAM;
    GLuint hTexture = 0;
    glGenTextures(1, &hTexture);
    CheckGLError();
    if (hTexture == 0) {
        XOS_Trace(XGLTEXTURE_TAG, "==>CXGLTexture::Init(): [ERROR] init with bitmap, fail to create texture");
        return XERR_UNSUPPORTED;
    }
    m_hTexture = hTexture;
    m_lFilterMode = lFilterMode;
    long res = Upload(pBmp, fmt->glFormat);
    if (res != XERR_NONE) {
        XOS_Trace(XGLTEXTURE_TAG, "==>CXGLTexture::Init(): [ERROR] init with bitmap, fail to create texture");
        return res;
    }
    m_lWidth = pBmp->width;
    m_lHeight = pBmp->height;
    return XERR_NONE;
}

long CXGLTexture::UpdateContent(__tag_XBITMAP* pBmp) {
    if (!pBmp) return XERR_INVALID_PARAM;
    // Grey bitmaps are accepted by Init but refused here. The two formats let through are both in
    // the table, so fmt below is never null.
    if (pBmp->format != XBMP_FMT_RGB24 && pBmp->format != XBMP_FMT_RGBA32) {
        XOS_Trace(XGLTEXTURE_TAG, "==>CXGLTexture::Init(): [ERROR] init with bitmap, unspported format, 0x%x",
                  (unsigned int)pBmp->format);
        return XERR_UNSUPPORTED;
    }
    if (m_hTexture == 0) return XERR_BAD_STATE;
    const XTextureFormat* fmt = FindFormat(pBmp->format);
    if (!BitmapUsable(pBmp) || AlignmentForPitch((long)pBmp->width * fmt->lBytesPerPixel, pBmp->pitch[0]) == 0)
        return XERR_INVALID_PARAM;
    // The whole image is specified anew under the same name, so the bitmap may differ in size from
    // the previous one.
    long res = Upload(pBmp, fmt->glFormat);
    if (res != XERR_NONE) {
        // The name is gone after a refused upload, so the old size would describe nothing.
        m_lWidth = 0;
        m_lHeight = 0;
        return res;
    }
    m_lWidth = pBmp->width;
    m_lHeight = pBmp->height;
    return XERR_NONE;
}

long CXGLTexture::Deinit(long bDestroy) {
    if (bDestroy && m_hTexture != 0) {
        glDeleteTextures(1, &m_hTexture);
        CheckGLError();
    }
    // Size and filter mode keep their values; a name of 0 is what marks the object empty.
    m_hTexture = 0;
    return XERR_NONE;
}

CXGLTexture* CXGLTexture::CreateXGLTexture(long lWidth, long lHeight, long lFilterMode) {
    void* p = XMemAlloc((long)sizeof(CXGLTexture));
    if (!p) return nullptr;
    // The memory is raw, so the object is constructed in place, and on failure the destructor is
    // called by hand before the memory goes back.
    CXGLTexture* t = new (p) CXGLTexture();
    if (t->Init(lWidth, lHeight, lFilterMode) != XERR_NONE) {
        t->~CXGLTexture();
        XMemFree(p);
        return nullptr;
    }
    return t;
}

CXGLTexture* CXGLTexture::CreateXGLTexture(__tag_XBITMAP* pBmp, long lFilterMode) {
    void* p = XMemAlloc((long)sizeof(CXGLTexture));
    if (!p) return nullptr;
    CXGLTexture* t = new (p) CXGLTexture();
    // A failed Init leaves no GL name behind, so destructor and free are enough.
    if (t->Init(pBmp, lFilterMode) != XERR_NONE) {
        t->~CXGLTexture();
        XMemFree(p);
        return nullptr;
    }
    return t;
}

// Takes objects from CreateXGLTexture, whose memory came from XMemAlloc. Deinit has to come before
// the destructor, which would drop the name without deleting it; pass 0 after a lost context. Null
// counts as success.
long CXGLTexture::DestroyXGLTexture(CXGLTexture* pTexture, long bDestroy) {
    if (!pTexture) return XERR_NONE;
    pTexture->Deinit(bDestroy);
    pTexture->~CXGLTexture();
    XMemFree(pTexture);
    return XERR_NONE;
}
