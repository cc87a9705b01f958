/*
 * Creates, sizes and releases the GL objects that the renderers of one engine share.
 * CreateGlResource builds the programs, then the texture names, then framebuffer storage; a
 * failure at one step releases what the earlier steps made, and the ready flag goes up last.
 * Destroy and Reset run the same routine, told by a flag whether the context still lives. The
 * Ensure methods bring framebuffers to a wanted size, which is checked against the context's
 * cached limit before storage is made. Capture objects have their own Init and Deinit pair, apart
 * from the ready flag.
 */
#include "engine/xrenderresource.h"

#include "gltoolkit/xgl.h"
#include "platform/xplatform.h"

#define RENDERRES_TAG "OMBRIX_ENG"

namespace {

// Quad text: the texture matrix turns camera texture coordinates into picture coordinates.
const char kQuadVSCode[] =
    "precision mediump float;\n"
    "attribute vec4 vPosition;\n"
    "attribute vec4 vTexcoord0;\n"
    "uniform mat4 uTexMatrix;\n"
    "varying vec2 vFragTexcoord0;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vPosition;\n"
    "    vFragTexcoord0 = (uTexMatrix * vTexcoord0).xy;\n"
    "}\n";

// Plain text: coordinates pass through unchanged.
const char kPlainVSCode[] =
    "precision mediump float;\n"
    "attribute vec4 vPosition;\n"
    "attribute vec2 vTexcoord0;\n"
    "varying vec2 vFragTexcoord0;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vPosition;\n"
    "    vFragTexcoord0 = vTexcoord0;\n"
    "}\n";

// One program draws both kinds of texture, with bIsOESFragTxrImage choosing the sampler. The
// #extension line must stay ahead of all other shader statements. The two samplers differ in type,
// so they must be set to different texture units even though one draw reads just one of them: GL
// refuses a draw where both point to the same unit.
const char kQuadExtFSCode[] =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision mediump float;\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "varying vec2 vFragTexcoord0;\n"
    "void main()\n"
    "{\n"
    "    if (bIsOESFragTxrImage == 1)\n"
    "        gl_FragColor = texture2D(vFragTxrImageOES, vFragTexcoord0);\n"
    "    else\n"
    "        gl_FragColor = texture2D(vFragTxrImage, vFragTexcoord0);\n"
    "}\n";

// The texture's alpha is dropped and 1.0 written, whereas the 2D branch of the external program
// keeps it, so exchanging the two programs changes the alpha of the result.
const char kQuadFSCode[] =
    "precision mediump float;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "varying vec2 vFragTexcoord0;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = vec4(texture2D(vFragTxrImage, vFragTexcoord0).rgb, 1.0);\n"
    "}\n";

// NV21: full-range luma; the chroma texture's r is V and its a is U.
const char kNV21FSCode[] =
    "precision mediump float;\n"
    "uniform sampler2D textureY;\n"
    "uniform sampler2D textureUV;\n"
    "varying vec2 vFragTexcoord0;\n"
    "void main()\n"
    "{\n"
    "    float y = texture2D(textureY, vFragTexcoord0).r;\n"
    "    vec4 c = texture2D(textureUV, vFragTexcoord0);\n"
    "    float u = c.a - 0.5;\n"
    "    float v = c.r - 0.5;\n"
    "    float r = y + 1.370705 * v;\n"
    "    float g = y - 0.337633 * u - 0.698001 * v;\n"
    "    float b = y + 1.732446 * u;\n"
    "    gl_FragColor = vec4(clamp(r, 0.0, 1.0), clamp(g, 0.0, 1.0), clamp(b, 0.0, 1.0), 1.0);\n"
    "}\n";

// NV12: video-range luma expanded; the chroma texture's r is U and its a is V.
const char kNV12FSCode[] =
    "precision mediump float;\n"
    "uniform sampler2D textureY;\n"
    "uniform sampler2D textureUV;\n"
    "varying vec2 vFragTexcoord0;\n"
    "void main()\n"
    "{\n"
    "    float y = (texture2D(textureY, vFragTexcoord0).r - 0.0627) * 1.164;\n"
    "    vec4 c = texture2D(textureUV, vFragTexcoord0);\n"
    "    float u = c.r - 0.5017;\n"
    "    float v = c.a - 0.5017;\n"
    "    vec3 rgb = vec3(y, y, y) + u * vec3(0.0, -0.392, 2.017) + v * vec3(1.596, -0.813, 0.0);\n"
    "    gl_FragColor = vec4(rgb, 1.0);\n"
    "}\n";

// Swaps red and blue. BGRA bytes 10, 20, 30, 255 read as an RGBA texture give c.r = 10 and c.b =
// 30 (on a 0..255 scale); the output is 30, 20, 10, 255.
const char kBGRAFSCode[] =
    "precision mediump float;\n"
    "uniform sampler2D textureCamera;\n"
    "varying vec2 vFragTexcoord0;\n"
    "void main()\n"
    "{\n"
    "    vec4 c = texture2D(textureCamera, vFragTexcoord0);\n"
    "    gl_FragColor = vec4(c.b, c.g, c.r, c.a);\n"
    "}\n";

const char kRGBAFSCode[] =
    "precision mediump float;\n"
    "uniform sampler2D textureCamera;\n"
    "varying vec2 vFragTexcoord0;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = texture2D(textureCamera, vFragTexcoord0);\n"
    "}\n";

// Indexed by the same i as the program table in CreateGlResource, so the two lists must keep the
// same order and length.
const char* const kProgramErrors[6] = {
    "==>CXRenderResource::CreateGlResource(): [ERROR] fail to initialize Ext-quad program!",
    "==>CXRenderResource::CreateGlResource(): [ERROR] fail to initialize quad program!",
    "==>CXRenderResource::CreateGlResource(): [ERROR] fail to initialize YUV(nv21) quad program!",
    "==>CXRenderResource::CreateGlResource(): [ERROR] fail to initialize YUV(nv12) quad program!",
    "==>CXRenderResource::CreateGlResource(): [ERROR] fail to initialize bgra program!",
    "==>CXRenderResource::CreateGlResource(): [ERROR] fail to initialize rgba program!",
};

}  // namespace

// Zero stands for "not made" throughout: a texture name of 0 is skipped on release, and a side
// limit of 0 is asked from GL at its first use.
CXRenderResource::CXRenderResource()
    : m_nLastGlError(0),
      m_bReady(0),
      m_sizeFbo{0, 0},
      m_sizeCapture{0, 0},
      m_dwYTextureId(0),
      m_dwUVTextureId(0),
      m_dwYTextureIdForCapture(0),
      m_dwUVTextureIdForCapture(0),
      m_lMaxFboSide(0) {}

CXRenderResource::~CXRenderResource() {
    // Forgets the shared objects instead of deleting them, since no context need be current here.
    // An owner that wants them deleted calls DestroyGlResource earlier, while the context is live.
    ResetGlResource();
}

void CXRenderResource::CheckGlError() {
    // glGetError returns a recorded flag and clears it, so the error may stem from a GL call
    // before the one being checked. A clean check sets the stored value back to 0.
    m_nLastGlError = (int)glGetError();
    if (m_nLastGlError != 0) XOS_ThrowException();
}

XRESULT CXRenderResource::CreateGlResource(__tag_XSize size) {
    // The size argument is ignored in this case; a ready object changes size through
    // EnsureSharedFboSize.
    if (m_bReady) {
        XOS_Trace(RENDERRES_TAG, "==>CXRenderResource::CreateGlResource(): [WARNING] GL resource is ready!");
        return XERR_NONE;
    }
    m_lMaxFboSide = 0;  // a new context may have other limits

    // The two quad programs take the vertex text with uTexMatrix, so whoever draws with them must
    // set that matrix; the four conversions take the plain text, which has no such uniform.
    struct {
        CXGLProgram* pProgram;
        const char* szVS;
        const char* szFS;
    } const programs[6] = {
        {&m_QuadProgramExt, kQuadVSCode, kQuadExtFSCode},
        {&m_QuadProgram, kQuadVSCode, kQuadFSCode},
        {&m_NV212RGBProgram, kPlainVSCode, kNV21FSCode},
        {&m_NV122RGBProgram, kPlainVSCode, kNV12FSCode},
        {&m_BGRA2RGBAProgram, kPlainVSCode, kBGRAFSCode},
        {&m_RGBA2RGBAProgram, kPlainVSCode, kRGBAFSCode},
    };
    for (int i = 0; i < 6; ++i) {
        XRESULT res = programs[i].pProgram->Init(programs[i].szVS, programs[i].szFS);
        if (res != XERR_NONE) {
            XOS_Trace(RENDERRES_TAG, "%s", kProgramErrors[i]);
            // When entry 2 fails, 0 and 1 are already built. The release runs over all six, so
            // Deinit is also called on programs whose Init was never reached.
            DestroyGlResource();
            return res;
        }
    }

    static const char* const kYUVErrors[2] = {
        "==>CXRenderResource::CreateGlResource(): [ERROR] fail to create Y texture ID",
        "==>CXRenderResource::CreateGlResource(): [ERROR] fail to create UV texture ID",
    };
    XRESULT resNames = GenYUVTextureNames(&m_dwYTextureId, &m_dwUVTextureId, kYUVErrors);
    if (resNames != XERR_NONE) {
        DestroyGlResource();
        return resNames;
    }

    // A size such as 0 x 0 is no error: creation succeeds without framebuffer storage, and a later
    // EnsureSharedFboSize supplies it. A size above the limit does fail, and takes the programs
    // and texture names down with it.
    if (size.lWidth >= 1 && size.lHeight >= 1) {
        XRESULT res = EnsureSharedFboSize(size);
        if (res != XERR_NONE) {
            DestroyGlResource();
            return res;
        }
    }

    m_bReady = 1;
    XOS_Trace(RENDERRES_TAG, "==>CXRenderResource::CreateGlResource(): successful, renderFBOSize=(%ld, %ld)",
              m_sizeFbo.lWidth, m_sizeFbo.lHeight);
    return XERR_NONE;
}

// The common end of Destroy (1) and Reset (0). With 0 the names are dropped without deletion,
// because after a context loss the same numbers may belong to objects of a new context. Capture
// objects and the cached side limit are left alone.
void CXRenderResource::ForgetSharedObjects(long bDestroy) {
    CXGLProgram* const programs[6] = {&m_QuadProgramExt, &m_QuadProgram, &m_NV212RGBProgram,
                                      &m_NV122RGBProgram, &m_BGRA2RGBAProgram, &m_RGBA2RGBAProgram};
    for (CXGLProgram* p : programs) {
        if (p->Deinit(bDestroy) != XERR_NONE) XOS_ThrowException();
    }
    m_BGFBO.Deinit(bDestroy);
    m_TempFBO0.Deinit(bDestroy);
    m_TempFBO1.Deinit(bDestroy);
    m_FrameFBO.Deinit(bDestroy);
    ReleaseYUVTextureNames(&m_dwYTextureId, &m_dwUVTextureId, bDestroy);
    m_sizeFbo.lWidth = 0;
    m_sizeFbo.lHeight = 0;
    m_bReady = 0;
}

XRESULT CXRenderResource::DestroyGlResource() {
    ForgetSharedObjects(1);
    return XERR_NONE;
}

XRESULT CXRenderResource::ResetGlResource() {
    ForgetSharedObjects(0);
    // The limit belonged to the lost context, so the next size check asks again.
    m_lMaxFboSide = 0;
    return XERR_NONE;
}

namespace {

// min(GL_MAX_RENDERBUFFER_SIZE, GL_MAX_TEXTURE_SIZE) of the current context; 0 without one.
long QueryMaxFboSide() {
    // Both start at 0 because glGetIntegerv leaves its target untouched when it fails; the minimum
    // is then 0 too. Limits of 16384 and 8192 give 8192.
    GLint maxRenderbuffer = 0, maxTexture = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    long side = maxRenderbuffer < maxTexture ? maxRenderbuffer : maxTexture;
    if (glGetError() != GL_NO_ERROR) {
        side = 0;  // no context: nothing can be made anyway
        XOS_ThrowException();
    }
    return side > 0 ? side : 0;
}

}  // namespace

long CXRenderResource::GetSupportMaxFboSize() const {
    return QueryMaxFboSide();
}

long CXRenderResource::GetMaxFboSide() const {
    // A failed query gives 0, which counts as not cached, so the next call asks again instead of
    // refusing sizes for the rest of the context's life.
    if (m_lMaxFboSide <= 0) m_lMaxFboSide = QueryMaxFboSide();
    return m_lMaxFboSide;
}

long CXRenderResource::IsValidFboSize(__tag_XSize size) const {
    if (size.lWidth < 1 || size.lHeight < 1) return 0;
    // With a limit of 4096, 4096 x 1 passes and 4097 x 1 does not. With a limit of 0, no size
    // passes.
    const long maxSide = GetMaxFboSide();
    return (size.lWidth <= maxSide && size.lHeight <= maxSide) ? 1 : 0;
}

// Gives each framebuffer of the list storage at the size where it has none or another size; the
// first failure is answered (and that framebuffer left without names).
static XRESULT EnsureFboSizes(CXGLFbo* const* fbos, int count, __tag_XSize size) {
    XRESULT resFirst = XERR_NONE;
    for (int i = 0; i < count; ++i) {
        const XRESULT res = XGLFbo_KeepSize(fbos[i], size);
        if (res != XERR_NONE) {
            XOS_ThrowException();
            if (resFirst == XERR_NONE) resFirst = res;
        }
    }
    return resFirst;
}

XRESULT CXRenderResource::EnsureSharedFboSize(__tag_XSize size) {
    // TempFBO0 is not among them: nothing draws into it unless a renderer asks for it as scratch
    // (EnsureTempFBO0Size), so it holds no storage (8.3 MB at 1080 x 1920) while unused.
    CXGLFbo* const fbos[2] = {&m_BGFBO, &m_TempFBO1};
    // Fast path of every frame: both have storage of this size already.
    bool bAllThere = true;
    for (CXGLFbo* f : fbos) {
        if (f->GetFboId() == 0 || f->GetWidth() != size.lWidth || f->GetHeight() != size.lHeight) {
            bAllThere = false;
            break;
        }
    }
    // Returns before the limit check, so a frame of unchanged size makes no GL query here.
    if (bAllThere && size.lWidth >= 1 && size.lHeight >= 1) {
        m_sizeFbo = size;
        return XERR_NONE;
    }
    if (!IsValidFboSize(size)) return XERR_INVALID_PARAM;

    // A TempFBO0 given storage at the old size follows the others to the new one.
    const bool bTemp0 = m_TempFBO0.GetFboId() != 0;
    XRESULT resFirst = EnsureFboSizes(fbos, 2, size);
    if (bTemp0) {
        CXGLFbo* const temp0[1] = {&m_TempFBO0};
        XRESULT res = EnsureFboSizes(temp0, 1, size);
        if (resFirst == XERR_NONE) resFirst = res;
    }
    // After a failure the old size stays recorded, although one of the framebuffers may already
    // have storage at the new one.
    if (resFirst == XERR_NONE) m_sizeFbo = size;
    return resFirst;
}

XRESULT CXRenderResource::EnsureTempFBO0Size(__tag_XSize size) {
    // m_sizeFbo is neither read nor written in this method, so the caller is the one who keeps
    // TempFBO0 at the size of the other two.
    if (!IsValidFboSize(size)) return XERR_INVALID_PARAM;
    CXGLFbo* const temp0[1] = {&m_TempFBO0};
    return EnsureFboSizes(temp0, 1, size);
}

XRESULT CXRenderResource::EnsureFrameFboSize(__tag_XSize size) {
    // Fast path of every frame after the first of a size.
    if (m_FrameFBO.GetFboId() != 0 && m_FrameFBO.GetWidth() == size.lWidth && m_FrameFBO.GetHeight() == size.lHeight &&
        size.lWidth >= 1 && size.lHeight >= 1)
        return XERR_NONE;
    if (!IsValidFboSize(size)) return XERR_INVALID_PARAM;
    CXGLFbo* const frame[1] = {&m_FrameFBO};
    return EnsureFboSizes(frame, 1, size);
}

XRESULT CXRenderResource::InitCaptureResource(__tag_XSize size) {
    // Checked ahead of the release below, so a refused size leaves the objects of an earlier
    // capture as they were.
    if (!IsValidFboSize(size)) {
        XOS_ThrowException();
        return XERR_INVALID_PARAM;
    }
    DeinitCaptureResource();  // nothing may be left from a capture that never ended

    // Recorded before anything is made and kept after a failure, so GetCaptureSize does not tell
    // whether capture objects exist.
    m_sizeCapture = size;
    struct {
        CXGLFbo* pFbo;
        const char* szError;
    } const fbos[2] = {
        {&m_CaptureFBO0, "==>InitCaptureResource(): [ERROR] fail to initialize capture FBO_0!"},
        {&m_CaptureFBO1, "==>InitCaptureResource(): [ERROR] fail to initialize capture FBO_1!"},
    };
    for (const auto& f : fbos) {
        XRESULT res = f.pFbo->Init(size);
        if (res != XERR_NONE) {
            XOS_Trace(RENDERRES_TAG, "%s", f.szError);
            DeinitCaptureResource();
            return res;
        }
    }
    static const char* const kYUVErrors[2] = {
        "==>InitCaptureResource(): [ERROR] fail to create Y texture ID for capture",
        "==>InitCaptureResource(): [ERROR] fail to create UV texture ID for capture",
    };
    XRESULT res = GenYUVTextureNames(&m_dwYTextureIdForCapture, &m_dwUVTextureIdForCapture, kYUVErrors);
    // The slots may hold a Y name without a UV name at this point; the release handles that, and
    // res still carries the first error.
    if (res != XERR_NONE) DeinitCaptureResource();
    return res;
}

XRESULT CXRenderResource::DeinitCaptureResource() {
    // Releases whatever a capture made (names of 0 are skipped); the capture size stays recorded.
    m_CaptureFBO0.Deinit(1);
    m_CaptureFBO1.Deinit(1);
    ReleaseYUVTextureNames(&m_dwYTextureIdForCapture, &m_dwUVTextureIdForCapture, 1);
    return XERR_NONE;
}

XRESULT CXRenderResource::GenYUVTextureNames(unsigned int* pY, unsigned int* pUV, const char* const szErrors[2]) {
    unsigned int* const slots[2] = {pY, pUV};
    for (int i = 0; i < 2; ++i) {
        GLuint name = 0;
        // Leaves name at 0 when it fails, which is what the test below detects. The slot is
        // written before that test, so a Y name made earlier stays where the caller can release
        // it.
        glGenTextures(1, &name);
        CheckGlError();
        *slots[i] = name;
        if (name == 0) {
            XOS_Trace(RENDERRES_TAG, "%s", szErrors[i]);
            return XERR_UNSUPPORTED;
        }
    }
    return XERR_NONE;
}

void CXRenderResource::ReleaseYUVTextureNames(unsigned int* pY, unsigned int* pUV, long bDestroy) {
    GLuint names[2] = {*pY, *pUV};
    // With both names 0 no GL call is made, so releasing twice, or before anything was created,
    // does not touch GL.
    if (bDestroy && (names[0] != 0 || names[1] != 0)) {
        glDeleteTextures(2, names);  // 0 is ignored
        CheckGlError();
    }
    *pY = 0;
    *pUV = 0;
}
