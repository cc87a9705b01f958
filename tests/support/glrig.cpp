// The headless GL rig: one EGL display, one GLES 2 context and a small pbuffer.
#include "support/glrig.h"

#include <string.h>

#include <mutex>

#include "tools/common/xheadlessegl.h"

// Mesa's drivers keep a few small blocks until process exit (shader caches, screen state);
// LeakSanitizer is told to look past allocations made inside them, not past ours.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    // Each rule is matched against the module, function and source file names on an allocation's
    // stack, so one matching frame is enough to drop that leak from the report.
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libglapi.so\n";
}

namespace glrig {
namespace {

using vyrgl::EglErrorText;

// The one rig of the process. tried and ok give three states: not tried yet, tried and failed (why
// holds the reason), and up. A failure is remembered, so later Init calls report the same reason
// without opening the display again, until Shutdown resets the state.
struct Rig {
    std::mutex mu;
    bool tried = false;
    bool ok = false;
    std::string why;
    vyrgl::HeadlessContext gl;
};

// The static is built on first use, and the language makes that thread-safe, so callers need no
// set-up order.
Rig& TheRig() {
    static Rig rig;
    return rig;
}

// The caller must hold r.mu. tried is set whatever the outcome, which is what makes a failure
// stick.
bool InitLocked(Rig& r) {
    r.tried = true;
    r.ok = vyrgl::OpenHeadlessContext(kPbufferSize, &r.gl, &r.why);
    return r.ok;
}

}  // namespace

bool Init(std::string* why) {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    if (!r.tried) InitLocked(r);
    if (!r.ok) {
        if (why) *why = r.why;
        return false;
    }
    // Being current is a per-thread matter, so a second thread gets here even when the rig is up.
    // EGL lets a context be current on one thread at a time, so the call fails while another
    // thread holds it; that thread must call ReleaseCurrent first. Such a failure leaves ok and
    // why as they were.
    if (eglGetCurrentContext() != r.gl.ctx && !eglMakeCurrent(r.gl.dpy, r.gl.surf, r.gl.surf, r.gl.ctx)) {
        if (why) *why = EglErrorText("eglMakeCurrent");
        return false;
    }
    return true;
}

bool Available() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    return r.ok;
}

const std::string& UnavailableReason() { return TheRig().why; }

bool NoDisplay() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    return r.tried && r.gl.noDisplay;
}

bool MakeCurrent() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    // Does not bring the rig up: before Init, or after Shutdown, the result is false and EGL is
    // not called.
    return r.ok && eglMakeCurrent(r.gl.dpy, r.gl.surf, r.gl.surf, r.gl.ctx);
}

bool ReleaseCurrent() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    // EGL accepts no context only together with no surfaces, so all three are cleared at once.
    return r.ok && eglMakeCurrent(r.gl.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void Shutdown() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    vyrgl::CloseHeadlessContext(&r.gl, true);
    r.ok = false;
    // Clearing tried lets the next Init open a display and context from scratch.
    r.tried = false;
    r.why.clear();
}

bool LoseContext() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    if (!r.ok) return false;
    // The replacement is made and bound before the old context is touched, so a failure at either
    // step returns false with the rig still holding the old one. The pbuffer is reused, which
    // keeps framebuffer 0 available.
    EGLContext fresh = vyrgl::NewHeadlessContext(r.gl);
    if (fresh == EGL_NO_CONTEXT) return false;
    if (!eglMakeCurrent(r.gl.dpy, r.gl.surf, r.gl.surf, fresh)) {
        eglDestroyContext(r.gl.dpy, fresh);
        return false;
    }
    // Done only after the switch, since EGL puts off destroying a context that is still current.
    eglDestroyContext(r.gl.dpy, r.gl.ctx);
    r.gl.ctx = fresh;
    return true;
}

// GL can hold more than one error flag, so a single read may leave some behind. The first one is
// returned because later errors are often only its consequences.
GLenum TakeGLError() {
    GLenum first = GL_NO_ERROR;
    for (int i = 0; i < 64; ++i) {  // a lost context may repeat its error forever
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = e;
    }
    return first;
}

bool HasExtension(const char* name) {
    return vyrgl::HasToken((const char*)glGetString(GL_EXTENSIONS), name);
}

// Restores the caller's framebuffer binding on both ways out, but leaves unit 0 active with no 2-D
// texture bound and the clear colour at zero. On failure the result is an empty Fbo, so callers
// test fbo for 0.
Fbo MakeFbo(int width, int height) {
    Fbo f;
    GLint oldFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &f.tex);
    glBindTexture(GL_TEXTURE_2D, f.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minification filter expects mipmaps. With level 0 alone the texture would be
    // incomplete and could not be sampled properly.
    vyrgl::SetTextureSampling(GL_TEXTURE_2D, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &f.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.tex, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)oldFbo);
        glDeleteFramebuffers(1, &f.fbo);
        glDeleteTextures(1, &f.tex);
        return Fbo();
    }
    // glClear obeys the scissor box, and glTexImage2D with a null pointer leaves the pixels
    // undefined. A scissor left on by a test would therefore leave garbage outside its box.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)oldFbo);
    f.width = width;
    f.height = height;
    return f;
}

void FreeFbo(Fbo& f) {
    if (f.fbo) glDeleteFramebuffers(1, &f.fbo);
    if (f.tex) glDeleteTextures(1, &f.tex);
    // Zeroed names turn a second call into a no-op.
    f = Fbo();
}

GLuint MakeTexture2D(int width, int height, const uint8_t* rgba, GLint filter) {
    GLuint tex = 0;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    vyrgl::UploadRGBA(GL_TEXTURE_2D, width, height, rgba);
    vyrgl::SetTextureSampling(GL_TEXTURE_2D, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

void FreeTexture(GLuint& tex) {
    if (tex) glDeleteTextures(1, &tex);
    tex = 0;
}

ExternalTexture MakeExternalTexture(int width, int height, const uint8_t* rgba, GLint filter) {
    Rig& r = TheRig();
    ExternalTexture e;
    // A missing entry point gives the same empty result as a failed creation, so callers need to
    // check only tex.
    if (!r.ok || !r.gl.createImage || !r.gl.destroyImage || !r.gl.imageTargetTexture) return e;
    // The image is made from this texture, so it is kept in the result and freed with it. The
    // caller's filter goes to the external texture, not to this one.
    e.backing = MakeTexture2D(width, height, rgba, GL_NEAREST);
    if (!vyrgl::MakeExternalFromTexture(r.gl, e.backing, filter, &e.tex, &e.image)) {
        FreeTexture(e.backing);
        return ExternalTexture();
    }
    e.width = width;
    e.height = height;
    return e;
}

// Frees in reverse order of creation: the external texture, the image, then the texture behind it.
// It needs the rig's display for the image, so call it before Shutdown.
void FreeExternalTexture(ExternalTexture& e) {
    Rig& r = TheRig();
    if (e.tex) glDeleteTextures(1, &e.tex);
    if (e.image != EGL_NO_IMAGE_KHR && r.gl.destroyImage) r.gl.destroyImage(r.gl.dpy, e.image);
    if (e.backing) glDeleteTextures(1, &e.backing);
    e = ExternalTexture();
}

Image ReadPixels(GLuint fbo, int x, int y, int width, int height) {
    Image img(width, height);
    GLint oldFbo = 0, oldAlign = 4;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlign);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Rows of 4-byte pixels never need padding at alignment 4, which matches the tightly packed
    // Image. At alignment 8 a row 3 pixels wide would take 16 bytes instead of 12 and overrun the
    // vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlign);
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)oldFbo);
    return img;
}

// Returns 0 on failure, with the stage's log appended to *log rather than replacing it; a log
// longer than the buffer is cut.
static GLuint Compile(GLenum type, const char* src, std::string* log) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {0};
        glGetShaderInfoLog(s, sizeof(buf) - 1, nullptr, buf);
        if (log) *log += std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint BuildProgram(const char* vs, const char* fs, std::string* log) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
    // The fragment shader is compiled only if the vertex shader was, so the log names the first
    // stage that failed.
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, log) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);  // flagged: freed with the program
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {0};
        glGetProgramInfoLog(p, sizeof(buf) - 1, nullptr, buf);
        if (log) *log += std::string("link: ") + buf;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Both GTEST_SKIP and FAIL return from here, and gtest then leaves out the test body but still
// calls TearDown.
void GLTest::SetUp() {
    std::string why;
    if (!Init(&why)) {
        if (NoDisplay()) GTEST_SKIP() << "no EGL display on this machine: " << why;
        FAIL() << "EGL display present but no GLES2 context: " << why;
    }
    // Drops errors left from before, so that this test is not blamed for them.
    TakeGLError();
}

void GLTest::TearDown() {
    // Reached also after a skipped or failed SetUp, when there may be no context to call GL on.
    if (!Available()) return;
    GLenum e = TakeGLError();
    EXPECT_EQ(e, (GLenum)GL_NO_ERROR) << "the test left GL error 0x" << std::hex << e << " pending";
    // Put back what tests commonly change, so that one test's state cannot hide another's fault.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glActiveTexture(GL_TEXTURE0);
    TakeGLError();
}

}  // namespace glrig
