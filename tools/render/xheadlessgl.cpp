#include "tools/render/xheadlessgl.h"

#include <stdio.h>
#include <string.h>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace vyrrender {

namespace {

bool HasToken(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = strlen(name);
    for (const char* p = list; (p = strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

std::string EglError(const char* what) {
    char buf[96];
    snprintf(buf, sizeof(buf), "%s failed (EGL error 0x%x)", what, (unsigned)eglGetError());
    return buf;
}

void SetSampling(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

HeadlessGL::~HeadlessGL() {
    if (m_dpy == EGL_NO_DISPLAY) return;
    if (m_ctx != EGL_NO_CONTEXT && eglGetCurrentContext() == m_ctx) {
        if (!m_fbos.empty()) glDeleteFramebuffers((GLsizei)m_fbos.size(), m_fbos.data());
        if (!m_textures.empty()) glDeleteTextures((GLsizei)m_textures.size(), m_textures.data());
    }
    for (EGLImageKHR img : m_images) m_destroyImage(m_dpy, img);
    eglMakeCurrent(m_dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_surf != EGL_NO_SURFACE) eglDestroySurface(m_dpy, m_surf);
    if (m_ctx != EGL_NO_CONTEXT) eglDestroyContext(m_dpy, m_ctx);
    // The display stays initialised until the process ends: eglTerminate would unload the
    // driver, and what the driver keeps for the process could then no longer be told apart
    // from leaks of our own.
}

bool HeadlessGL::Init(std::string* why) {
    std::string notes;
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasToken(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) m_dpy = d;
            else notes += EglError("surfaceless display") + "; ";
        }
    }
    if (m_dpy == EGL_NO_DISPLAY) {
        EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) {
            *why = notes + EglError("default display");
            return false;
        }
        m_dpy = d;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        *why = EglError("eglBindAPI");
        return false;
    }
    const EGLint attrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                            EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint n = 0;
    if (!eglChooseConfig(m_dpy, attrs, &cfg, 1, &n) || n != 1) {
        *why = EglError("eglChooseConfig(pbuffer, GLES2, RGBA8)");
        return false;
    }
    const EGLint ctxAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_ctx = eglCreateContext(m_dpy, cfg, EGL_NO_CONTEXT, ctxAttrs);
    if (m_ctx == EGL_NO_CONTEXT) {
        *why = EglError("eglCreateContext(GLES2)");
        return false;
    }
    const EGLint pb[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    m_surf = eglCreatePbufferSurface(m_dpy, cfg, pb);
    if (m_surf == EGL_NO_SURFACE || !eglMakeCurrent(m_dpy, m_surf, m_surf, m_ctx)) {
        *why = EglError("eglMakeCurrent");
        return false;
    }
    m_createImage = (PFNEGLCREATEIMAGEKHRPROC)eglGetProcAddress("eglCreateImageKHR");
    m_destroyImage = (PFNEGLDESTROYIMAGEKHRPROC)eglGetProcAddress("eglDestroyImageKHR");
    m_imageTargetTexture = (PFNGLEGLIMAGETARGETTEXTURE2DOESPROC)eglGetProcAddress("glEGLImageTargetTexture2DOES");
    return true;
}

GLuint HeadlessGL::MakeTexture2D(int width, int height, const uint8_t* rgba) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetSampling(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &tex);
        return 0;
    }
    m_textures.push_back(tex);
    return tex;
}

GLuint HeadlessGL::MakeExternalTexture(int width, int height, const uint8_t* rgba) {
    if (!m_createImage || !m_destroyImage || !m_imageTargetTexture) return 0;
    const GLuint backing = MakeTexture2D(width, height, rgba);
    if (!backing) return 0;
    const EGLint attrs[] = {EGL_GL_TEXTURE_LEVEL_KHR, 0, EGL_NONE};
    EGLImageKHR image = m_createImage(m_dpy, m_ctx, EGL_GL_TEXTURE_2D_KHR, (EGLClientBuffer)(uintptr_t)backing, attrs);
    if (image == EGL_NO_IMAGE_KHR) return 0;
    m_images.push_back(image);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_EXTERNAL_OES, tex);
    m_imageTargetTexture(GL_TEXTURE_EXTERNAL_OES, (GLeglImageOES)image);
    SetSampling(GL_TEXTURE_EXTERNAL_OES);
    glBindTexture(GL_TEXTURE_EXTERNAL_OES, 0);
    m_textures.push_back(tex);
    return glGetError() == GL_NO_ERROR ? tex : 0;
}

GLuint HeadlessGL::MakeFbo(int width, int height) {
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_textures.push_back(tex);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_fbos.push_back(fbo);
    return complete && glGetError() == GL_NO_ERROR ? fbo : 0;
}

std::vector<uint8_t> HeadlessGL::ReadPixels(GLuint fbo, int width, int height) {
    std::vector<uint8_t> px((size_t)width * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return px;
}

}  // namespace vyrrender
