// The program-and-table template for multi-pass filters.
#include "filters/common/xspatialpasses.h"

#include <string.h>

#include "gltoolkit/xgl.h"
#include "platform/xplatform.h"

// Holds the creation, release and framebuffer steps that multi-pass renderers share. Creation is
// left to the base template, while destroy and reset call the virtual ReleasePasses before the
// base's own release, so a derived renderer's objects go first. KeepFboSize and BuildProgram serve
// the derived passes: one keeps a framebuffer at the wanted size, the other joins shader texts and
// hands them to a program.
#define SPATIAL_PASS_TAG "OMBRIX_ENG"

CXSpatialPassRender::CXSpatialPassRender(const _tag_XProgramTableDesc* pDesc) : CXProgramTableRender(pDesc) {}

CXSpatialPassRender::~CXSpatialPassRender() {}

XRESULT CXSpatialPassRender::CreatePasses() { return CXProgramTableRender::CreateProgramAndTable(&m_Program, m_Tables); }

// Empty by default: the program and tables that CreatePasses builds belong to the base, which
// releases them itself.
void CXSpatialPassRender::ReleasePasses(long) {}

// The template's creation, with this renderer's passes built in CreatePasses.
XRESULT CXSpatialPassRender::CreateGlResource(_tag_XIRender_Param* p) { return CXProgramTableRender::CreateGlResource(p); }

XRESULT CXSpatialPassRender::DestroyTwoPasses(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t, long flag) {
    if (h == nullptr || v == nullptr || t == nullptr) {
        XOS_Trace("OMBRIX_ENG", "==>%s::DestroyProgramAndTable(): [ERROR] INVALID_PARAM!", m_pDesc->szRenderName);
        return XERR_INVALID_PARAM;
    }
    h->Deinit(flag);
    v->Deinit(flag);
    t->Deinit(flag);
    return XERR_NONE;
}

XRESULT CXSpatialPassRender::DestroyGlResource() {
    ReleasePasses(1);
    return CXProgramTableRender::DestroyGlResource();
}

XRESULT CXSpatialPassRender::ResetGlResource() {
    ReleasePasses(0);
    return CXProgramTableRender::ResetGlResource();
}

XRESULT CXSpatialPassRender::KeepFboSize(CXGLFbo* fbo, __tag_XSize size, long* pChanged, XFboFailure* pFailure) {
    if (pChanged != nullptr) *pChanged = 0;
    if (fbo == nullptr) return XERR_INVALID_PARAM;
    if (fbo->GetFboId() != 0 && fbo->GetWidth() == size.lWidth && fbo->GetHeight() == size.lHeight)
        return XERR_NONE;
    if (pFailure != nullptr && pFailure->res != XERR_NONE && fbo->GetFboId() == 0 &&
        pFailure->size.lWidth == size.lWidth && pFailure->size.lHeight == size.lHeight)
        return pFailure->res;  // failed at this size already: not asked again every frame
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    long maxSide = CXGLFbo::GetSupportMaxFboSize();
    // The lower of the two limits decides: with 8192 from GL and 4096 from the framebuffer helper,
    // a side of 5000 is refused.
    if ((long)maxTexture < maxSide) maxSide = (long)maxTexture;
    long res;
    if (size.lWidth > maxSide || size.lHeight > maxSide) {
        XOS_Trace(SPATIAL_PASS_TAG, "==>CXSpatialPassRender::KeepFboSize(): [ERROR] size %ldx%ld above the largest framebuffer side %ld",
                  size.lWidth, size.lHeight, maxSide);
        if (pChanged != nullptr) *pChanged = 1;
        // A refused size also drops the old framebuffer and reports a change, so no pass goes on
        // drawing at the former size.
        fbo->Deinit(1);
        res = XERR_INVALID_PARAM;
    } else {
        res = XGLFbo_KeepSize(fbo, size, pChanged);
    }
    if (res != XERR_NONE) XOS_ThrowException();
    if (pFailure != nullptr) {
        // Clearing first means that a success wipes an older failure, and a new failure replaces
        // it with the size just tried.
        pFailure->Forget();
        if (res != XERR_NONE) {
            pFailure->size = size;
            pFailure->res = (XRESULT)res;
        }
    }
    return (XRESULT)res;
}

XRESULT CXSpatialPassRender::BuildProgram(CXGLProgram* program, const char* szVS, const char* szBaseFS,
                                          const char* szFS) {
    if (program == nullptr || szVS == nullptr || szBaseFS == nullptr || szFS == nullptr) return XERR_INVALID_PARAM;
    char* buf = GetShaderSourceBuffer();
    if (buf == nullptr) return XERR_NO_MEMORY;
    XMemSet(buf, 0, XRENDER_SHADER_BUF_SIZE);
    size_t lb = strlen(szBaseFS), lf = strlen(szFS);
    // The 1 is for the closing zero, which is not copied but left over from the clearing above.
    // Texts of 300 and 200 bytes need a buffer of 501.
    if (lb + lf + 1 > (size_t)XRENDER_SHADER_BUF_SIZE) return XERR_NO_MEMORY;
    memcpy(buf, szBaseFS, lb);
    memcpy(buf + lb, szFS, lf);
    return (XRESULT)program->Init(szVS, buf);
}
