// A headless OpenGL ES 2.0 context for the command-line tools: Mesa's surfaceless EGL display
// (the default display as fallback), one GLES 2 context and a small pbuffer, current on the
// thread that made it. Plus what a camera app has at hand: 2-D and external (OES) textures made
// from RGBA pixels, framebuffers and read-back.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace vyrrender {

class HeadlessGL {
public:
    HeadlessGL() = default;
    ~HeadlessGL();
    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

    // Opens the display, creates the context and makes it current. False with the reason.
    bool Init(std::string* why);

    // A 2-D RGBA texture from tightly packed rows (row 0 at t = 0), nearest filtering, clamped.
    GLuint MakeTexture2D(int width, int height, const uint8_t* rgba);
    // An external texture showing such a 2-D texture through an EGLImage (as a camera
    // SurfaceTexture would hand it); 0 when the driver lacks the extensions.
    GLuint MakeExternalTexture(int width, int height, const uint8_t* rgba);
    // An RGBA8 framebuffer (texture attachment), cleared to transparent black; 0 on failure.
    GLuint MakeFbo(int width, int height);
    // RGBA read-back of a framebuffer, GL row order (row 0 = bottom).
    std::vector<uint8_t> ReadPixels(GLuint fbo, int width, int height);

private:
    EGLDisplay m_dpy = EGL_NO_DISPLAY;
    EGLContext m_ctx = EGL_NO_CONTEXT;
    EGLSurface m_surf = EGL_NO_SURFACE;
    PFNEGLCREATEIMAGEKHRPROC m_createImage = nullptr;
    PFNEGLDESTROYIMAGEKHRPROC m_destroyImage = nullptr;
    PFNGLEGLIMAGETARGETTEXTURE2DOESPROC m_imageTargetTexture = nullptr;
    std::vector<GLuint> m_textures;
    std::vector<GLuint> m_fbos;
    std::vector<EGLImageKHR> m_images;
};

}  // namespace vyrrender
