// A headless OpenGL ES 2.0 context for the command-line tools (the shared one of
// tools/common/xheadlessegl.h, with a 16 x 16 pbuffer), current on the thread that made it, and
// owning what is made in it: what a camera app has at hand, 2-D and external (OES) textures made
// from RGBA pixels, framebuffers and read-back.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "tools/common/xheadlessegl.h"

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
    vyrgl::HeadlessContext m_gl;
    std::vector<GLuint> m_textures;
    std::vector<GLuint> m_fbos;
    std::vector<EGLImageKHR> m_images;
};

}  // namespace vyrrender
