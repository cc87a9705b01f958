/*
 * Makes textures and framebuffers in a headless GL context and keeps a list of what it made, so
 * that callers get plain GL names and never delete them. Init must succeed before any other call,
 * and the context must be current on the calling thread. Textures, framebuffers and EGL images go
 * into separate lists, which the destructor empties before it closes the context.
 */
#include "tools/render/xheadlessgl.h"

namespace vyrrender {

HeadlessGL::~HeadlessGL() {
    if (m_gl.dpy == EGL_NO_DISPLAY) return;
    // GL deletes act on the current context, so they are skipped when another one, or none, is
    // current; the names could belong to other objects there.
    if (m_gl.ctx != EGL_NO_CONTEXT && eglGetCurrentContext() == m_gl.ctx) {
        if (!m_fbos.empty()) glDeleteFramebuffers((GLsizei)m_fbos.size(), m_fbos.data());
        if (!m_textures.empty()) glDeleteTextures((GLsizei)m_textures.size(), m_textures.data());
    }
    // Images belong to the display and not to the context, so they are released even when the
    // deletes above were skipped.
    for (EGLImageKHR img : m_images) m_gl.destroyImage(m_gl.dpy, img);
    // The display stays initialised until the process ends: eglTerminate would unload the
    // driver, and what the driver keeps for the process could then no longer be told apart
    // from leaks of our own.
    vyrgl::CloseHeadlessContext(&m_gl, false);
}

bool HeadlessGL::Init(std::string* why) { return vyrgl::OpenHeadlessContext(16, &m_gl, why); }

GLuint HeadlessGL::MakeTexture2D(int width, int height, const uint8_t* rgba) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    vyrgl::UploadRGBA(GL_TEXTURE_2D, width, height, rgba);
    vyrgl::SetTextureSampling(GL_TEXTURE_2D, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A failed upload deletes the texture at once, so it never enters the list.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &tex);
        return 0;
    }
    m_textures.push_back(tex);
    return tex;
}

GLuint HeadlessGL::MakeExternalTexture(int width, int height, const uint8_t* rgba) {
    // The backing texture is already in the list and lives as long as the external one that shows
    // its pixels.
    const GLuint backing = MakeTexture2D(width, height, rgba);
    if (!backing) return 0;
    GLuint tex = 0;
    EGLImageKHR image = EGL_NO_IMAGE_KHR;
    if (!vyrgl::MakeExternalFromTexture(m_gl, backing, GL_NEAREST, &tex, &image)) return 0;
    m_images.push_back(image);
    m_textures.push_back(tex);
    return tex;
}

GLuint HeadlessGL::MakeFbo(int width, int height) {
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    vyrgl::SetTextureSampling(GL_TEXTURE_2D, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Listed before the completeness check, so the destructor also frees the texture when 0 is
    // returned.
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
    // Rows are read without padding, matching the width * 4 layout of the buffer; the GL default
    // of 4 is restored afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return px;
}

}  // namespace vyrrender
