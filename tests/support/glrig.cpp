// The headless GL rig: one EGL display, one GLES 2 context and a small pbuffer.
#include "support/glrig.h"

#include <string.h>

#include <mutex>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// Mesa's drivers keep a few small blocks until process exit (shader caches, screen state);
// LeakSanitizer is told to look past allocations made inside them, not past ours.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libglapi.so\n";
}

namespace glrig {
namespace {

struct Rig {
    std::mutex mu;
    bool tried = false;
    bool ok = false;
    bool noDisplay = false;
    std::string why;
    EGLDisplay dpy = EGL_NO_DISPLAY;
    EGLConfig cfg = nullptr;
    EGLContext ctx = EGL_NO_CONTEXT;
    EGLSurface surf = EGL_NO_SURFACE;
    PFNEGLCREATEIMAGEKHRPROC createImage = nullptr;
    PFNEGLDESTROYIMAGEKHRPROC destroyImage = nullptr;
    PFNGLEGLIMAGETARGETTEXTURE2DOESPROC imageTargetTexture = nullptr;
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

bool HasToken(const char* list, const char* name) {
    if (!list || !name) return false;
    size_t n = strlen(name);
    for (const char* p = list; (p = strstr(p, name)) != nullptr; p += n) {
        bool startOk = (p == list) || p[-1] == ' ';
        bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

std::string EglErrorText(const char* what) {
    char buf[96];
    snprintf(buf, sizeof(buf), "%s failed (EGL error 0x%x)", what, (unsigned)eglGetError());
    return buf;
}

EGLDisplay OpenDisplay(std::string* notes) {
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasToken(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
            *notes += EglErrorText("surfaceless display") + "; ";
        }
    } else {
        *notes += "no EGL_MESA_platform_surfaceless; ";
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    *notes += EglErrorText("default display");
    return EGL_NO_DISPLAY;
}

EGLContext NewContext(Rig& r) {
    const EGLint attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    return eglCreateContext(r.dpy, r.cfg, EGL_NO_CONTEXT, attrs);
}

bool InitLocked(Rig& r) {
    r.tried = true;
    std::string notes;
    r.dpy = OpenDisplay(&notes);
    if (r.dpy == EGL_NO_DISPLAY) {
        r.noDisplay = true;
        r.why = notes;
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        r.why = EglErrorText("eglBindAPI(EGL_OPENGL_ES_API)");
        return false;
    }
    EGLint attrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                      EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                      EGL_NONE};
    EGLint n = 0;
    bool pbufferConfig = eglChooseConfig(r.dpy, attrs, &r.cfg, 1, &n) && n == 1;
    if (!pbufferConfig) {
        attrs[1] = 0;  // any surface type: the context then runs without a default framebuffer
        if (!eglChooseConfig(r.dpy, attrs, &r.cfg, 1, &n) || n != 1) {
            r.why = notes + "no RGBA8 GLES2 config";
            return false;
        }
    }
    r.ctx = NewContext(r);
    if (r.ctx == EGL_NO_CONTEXT) {
        r.why = notes + EglErrorText("eglCreateContext(GLES2)");
        return false;
    }
    if (pbufferConfig) {
        const EGLint pb[] = {EGL_WIDTH, kPbufferSize, EGL_HEIGHT, kPbufferSize, EGL_NONE};
        r.surf = eglCreatePbufferSurface(r.dpy, r.cfg, pb);
    }
    if (!eglMakeCurrent(r.dpy, r.surf, r.surf, r.ctx)) {
        r.why = notes + EglErrorText("eglMakeCurrent");
        return false;
    }
    r.createImage = (PFNEGLCREATEIMAGEKHRPROC)eglGetProcAddress("eglCreateImageKHR");
    r.destroyImage = (PFNEGLDESTROYIMAGEKHRPROC)eglGetProcAddress("eglDestroyImageKHR");
    r.imageTargetTexture =
        (PFNGLEGLIMAGETARGETTEXTURE2DOESPROC)eglGetProcAddress("glEGLImageTargetTexture2DOES");
    r.ok = true;
    return true;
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
    if (eglGetCurrentContext() != r.ctx && !eglMakeCurrent(r.dpy, r.surf, r.surf, r.ctx)) {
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
    return r.tried && r.noDisplay;
}

bool MakeCurrent() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    return r.ok && eglMakeCurrent(r.dpy, r.surf, r.surf, r.ctx);
}

bool ReleaseCurrent() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    return r.ok && eglMakeCurrent(r.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void Shutdown() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    if (r.dpy != EGL_NO_DISPLAY) {
        eglMakeCurrent(r.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (r.surf != EGL_NO_SURFACE) eglDestroySurface(r.dpy, r.surf);
        if (r.ctx != EGL_NO_CONTEXT) eglDestroyContext(r.dpy, r.ctx);
        eglTerminate(r.dpy);
    }
    r.dpy = EGL_NO_DISPLAY;
    r.ctx = EGL_NO_CONTEXT;
    r.surf = EGL_NO_SURFACE;
    r.ok = false;
    r.noDisplay = false;
    r.tried = false;
    r.why.clear();
}

bool LoseContext() {
    Rig& r = TheRig();
    std::lock_guard<std::mutex> lock(r.mu);
    if (!r.ok) return false;
    EGLContext fresh = NewContext(r);
    if (fresh == EGL_NO_CONTEXT) return false;
    if (!eglMakeCurrent(r.dpy, r.surf, r.surf, fresh)) {
        eglDestroyContext(r.dpy, fresh);
        return false;
    }
    eglDestroyContext(r.dpy, r.ctx);
    r.ctx = fresh;
    return true;
}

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
    return HasToken((const char*)glGetString(GL_EXTENSIONS), name);
}

Fbo MakeFbo(int width, int height) {
    Fbo f;
    GLint oldFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &f.tex);
    glBindTexture(GL_TEXTURE_2D, f.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
    f = Fbo();
}

static void UploadRGBA(GLenum target, int width, int height, const uint8_t* rgba) {
    GLint oldAlign = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlign);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA rows are always whole words
    glTexImage2D(target, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlign);
}

static void SetSampling(GLenum target, GLint filter) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint MakeTexture2D(int width, int height, const uint8_t* rgba, GLint filter) {
    GLuint tex = 0;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    UploadRGBA(GL_TEXTURE_2D, width, height, rgba);
    SetSampling(GL_TEXTURE_2D, filter);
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
    if (!r.ok || !r.createImage || !r.destroyImage || !r.imageTargetTexture) return e;
    e.backing = MakeTexture2D(width, height, rgba, GL_NEAREST);
    const EGLint attrs[] = {EGL_GL_TEXTURE_LEVEL_KHR, 0, EGL_NONE};
    e.image = r.createImage(r.dpy, eglGetCurrentContext(), EGL_GL_TEXTURE_2D_KHR,
                            (EGLClientBuffer)(uintptr_t)e.backing, attrs);
    if (e.image == EGL_NO_IMAGE_KHR) {
        FreeTexture(e.backing);
        return ExternalTexture();
    }
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &e.tex);
    glBindTexture(GL_TEXTURE_EXTERNAL_OES, e.tex);
    r.imageTargetTexture(GL_TEXTURE_EXTERNAL_OES, (GLeglImageOES)e.image);
    SetSampling(GL_TEXTURE_EXTERNAL_OES, filter);
    glBindTexture(GL_TEXTURE_EXTERNAL_OES, 0);
    if (glGetError() != GL_NO_ERROR) {
        FreeExternalTexture(e);
        return ExternalTexture();
    }
    e.width = width;
    e.height = height;
    return e;
}

void FreeExternalTexture(ExternalTexture& e) {
    Rig& r = TheRig();
    if (e.tex) glDeleteTextures(1, &e.tex);
    if (e.image != EGL_NO_IMAGE_KHR && r.destroyImage) r.destroyImage(r.dpy, e.image);
    if (e.backing) glDeleteTextures(1, &e.backing);
    e = ExternalTexture();
}

Image ReadPixels(GLuint fbo, int x, int y, int width, int height) {
    Image img(width, height);
    GLint oldFbo = 0, oldAlign = 4;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlign);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlign);
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)oldFbo);
    return img;
}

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

void GLTest::SetUp() {
    std::string why;
    if (!Init(&why)) {
        if (NoDisplay()) GTEST_SKIP() << "no EGL display on this machine: " << why;
        FAIL() << "EGL display present but no GLES2 context: " << why;
    }
    TakeGLError();
}

void GLTest::TearDown() {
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
