// The GL test rig: real OpenGL ES 2.0 on a headless EGL context, no mocks.
//
//   #include "support/glrig.h"          (link the suite with LIBS vyr_testrig, label it gl)
//
//   class MyTest : public glrig::GLTest {};   // skips when no EGL display can be had, makes the
//   TEST_F(MyTest, Draws) { ... }              // context current and, after each test, fails it
//                                              // when a GL error is left pending.
//
// Skipping: GL tests skip (with the reason) only when no EGL display exists; a display without
// a usable GLES2 context fails them.
//
// Context: glrig::Init() opens Mesa's surfaceless display (eglGetPlatformDisplayEXT with
// EGL_PLATFORM_SURFACELESS_MESA; the default display as fallback), creates one GLES 2 context
// and a small pbuffer (glrig::kPbufferSize square) so that framebuffer 0 exists, and makes them
// current on the calling thread. It is idempotent; the context lives until glrig::Shutdown() or
// process exit. GL calls run on the thread that holds the context: glrig::ReleaseCurrent() on
// one thread, then glrig::MakeCurrent() on another.
//
// Helpers (all need the context current):
//   Fbo MakeFbo(w, h)                       RGBA8 texture framebuffer, cleared to (0, 0, 0, 0)
//   GLuint MakeTexture2D(w, h, rgba, f)     2-D texture from tightly packed RGBA bytes
//   ExternalTexture MakeExternalTexture(w, h, rgba, f)
//                                           GL_TEXTURE_EXTERNAL_OES texture (a 2-D texture made
//                                           into an EGLImage and bound as external): a camera frame
//   Image ReadPixels(fbo, x, y, w, h)       RGBA read-back of any framebuffer region
//   GLuint BuildProgram(vs, fs, &log)       a program compiled by the rig itself (0 on failure)
//   bool LoseContext()                      a new context made current, the old one destroyed:
//                                           every GL name made before is gone (as on a phone)
//   GLenum TakeGLError()                    the first pending GL error (GL_NO_ERROR when none),
//                                           all pending errors drained
//
// Traces (support/tracecapture.h): a TraceCapture object collects the library's trace lines
// while it lives; Contains("text", "other text") finds a line holding both.
//
// Images (support/imagecompare.h): glrig::Image holds RGBA bytes in GL row order (row 0 is the
// bottom row, as glReadPixels and glTexImage2D see it); CompareImages() checks two images
// within a tolerance and on failure writes actual, expected and difference images as PPM
// files into $VYR_TEST_OUTPUT (or vyr-test-output in the temporary directory), upright.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <stdint.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/imagecompare.h"

namespace glrig {

// Side of the pbuffer behind framebuffer 0.
constexpr int kPbufferSize = 64;

// Brings the context up (once) and makes it current on this thread. False, with the reason in
// *why, when no EGL display or GLES 2 context can be had.
bool Init(std::string* why = nullptr);
// True after a successful Init.
bool Available();
// Why Init failed (empty when it did not).
const std::string& UnavailableReason();
// True when Init failed because no EGL display exists at all (the only case where GL tests skip;
// a display without a usable GLES2 context fails them).
bool NoDisplay();
// Makes the rig's context current on the calling thread / releases it from the calling thread.
bool MakeCurrent();
bool ReleaseCurrent();
// Destroys the context, the pbuffer and the display connection.
void Shutdown();
// Makes a fresh context current and destroys the old one (the "lost context" of a phone).
bool LoseContext();
// The first pending GL error, draining all of them.
GLenum TakeGLError();
// GL extension string check.
bool HasExtension(const char* name);

struct Fbo {
    GLuint fbo = 0;
    GLuint tex = 0;
    int width = 0;
    int height = 0;
};
// An RGBA8 framebuffer of the size, its texture linear-filtered and clamped, cleared to 0.
Fbo MakeFbo(int width, int height);
void FreeFbo(Fbo& fbo);

// A 2-D RGBA texture from tightly packed bytes (row 0 first, at t = 0); filter GL_NEAREST or
// GL_LINEAR; clamped to the edge. Leaves unit 0 with no texture bound.
GLuint MakeTexture2D(int width, int height, const uint8_t* rgba, GLint filter = GL_NEAREST);
void FreeTexture(GLuint& tex);

struct ExternalTexture {
    GLuint tex = 0;        // the GL_TEXTURE_EXTERNAL_OES name to hand to the library
    GLuint backing = 0;    // the 2-D texture whose image it shows
    EGLImageKHR image = EGL_NO_IMAGE_KHR;
    int width = 0;
    int height = 0;
};
// An external texture from tightly packed RGBA bytes (row 0 at t = 0). tex is 0 on failure.
ExternalTexture MakeExternalTexture(int width, int height, const uint8_t* rgba, GLint filter = GL_NEAREST);
void FreeExternalTexture(ExternalTexture& ext);

// Reads (x, y, w, h) of the framebuffer as RGBA (GL row order). Restores the bound framebuffer.
Image ReadPixels(GLuint fbo, int x, int y, int width, int height);
inline Image ReadFbo(const Fbo& f) { return ReadPixels(f.fbo, 0, 0, f.width, f.height); }

// Compiles and links a program with the rig's own GL calls; 0 and the log in *log on failure.
GLuint BuildProgram(const char* vs, const char* fs, std::string* log = nullptr);

// Fixture for GL suites: skips the test when no display can be had; after each test fails it
// when a GL error is pending.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace glrig

// Skips the current test (from a TEST body) when no GL context can be had.
#define VYR_REQUIRE_GL()                                                              \
    do {                                                                              \
        std::string why_;                                                             \
        if (!glrig::Init(&why_)) {                                                    \
            if (glrig::NoDisplay()) GTEST_SKIP() << "no EGL display: " << why_;         \
            FAIL() << "EGL display present but no GLES2 context: " << why_;            \
        }                                                                             \
    } while (0)

// Asserts that no GL error is pending (and drains them).
#define EXPECT_NO_GL_ERROR()                                                          \
    do {                                                                              \
        GLenum e_ = glrig::TakeGLError();                                             \
        EXPECT_EQ(e_, (GLenum)GL_NO_ERROR) << "GL error 0x" << std::hex << e_;         \
    } while (0)
