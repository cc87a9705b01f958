/*
 * Brings up EGL step by step: display, client API, config, context, optional pbuffer, make
 * current, then the image function pointers. OpenHeadlessContext stops at the first failure and
 * leaves the handles made so far in the struct, which CloseHeadlessContext takes apart by testing
 * each one. The texture helpers work on whichever context is current, so they need a successful
 * open first.
 */
#include "tools/common/xheadlessegl.h"

#include <stdio.h>
#include <string.h>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace vyrgl {

// strstr also hits inside longer names, so a hit counts only with a blank or a string end on both
// sides: EGL_KHR_image is not found in EGL_KHR_image_base, and the search goes on behind that hit.
bool HasToken(const char* list, const char* name) {
    if (!list || !name) return false;
    const size_t n = strlen(name);
    for (const char* p = list; (p = strstr(p, name)) != nullptr; p += n) {
        const bool startOk = (p == list) || p[-1] == ' ';
        const bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// eglGetError clears the error it returns, so call this right after the failing call, before other
// EGL calls.
std::string EglErrorText(const char* what) {
    char buf[96];
    snprintf(buf, sizeof(buf), "%s failed (EGL error 0x%x)", what, (unsigned)eglGetError());
    return buf;
}

namespace {

EGLDisplay OpenDisplay(std::string* notes) {
    // Client extensions are queried without a display; a null answer makes HasToken return false,
    // which leads to the default display.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasToken(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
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

}  // namespace

bool OpenHeadlessContext(int pbufferSide, HeadlessContext* out, std::string* why) {
    HeadlessContext& c = *out;
    std::string notes;
    c.dpy = OpenDisplay(&notes);
    if (c.dpy == EGL_NO_DISPLAY) {
        c.noDisplay = true;
        *why = notes;
        return false;
    }
    // eglCreateContext makes a context for the API bound at that moment, so this comes first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        *why = EglErrorText("eglBindAPI(EGL_OPENGL_ES_API)");
        return false;
    }
    EGLint attrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                      EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                      EGL_NONE};
    EGLint n = 0;
    // eglChooseConfig also succeeds with no match, hence the test of n.
    const bool pbufferConfig = eglChooseConfig(c.dpy, attrs, &c.cfg, 1, &n) && n == 1;
    if (!pbufferConfig) {
        attrs[1] = 0;  // any surface type
        if (!eglChooseConfig(c.dpy, attrs, &c.cfg, 1, &n) || n != 1) {
            *why = notes + "no RGBA8 GLES2 config";
            return false;
        }
    }
    c.ctx = NewHeadlessContext(c);
    if (c.ctx == EGL_NO_CONTEXT) {
        *why = notes + EglErrorText("eglCreateContext(GLES2)");
        return false;
    }
    if (pbufferConfig) {
        const EGLint pb[] = {EGL_WIDTH, pbufferSide, EGL_HEIGHT, pbufferSide, EGL_NONE};
        c.surf = eglCreatePbufferSurface(c.dpy, c.cfg, pb);
    }
    // Without a pbuffer c.surf is still EGL_NO_SURFACE; this call then works only where the driver
    // accepts a context without surfaces.
    if (!eglMakeCurrent(c.dpy, c.surf, c.surf, c.ctx)) {
        *why = notes + EglErrorText("eglMakeCurrent");
        return false;
    }
    // Missing functions do not fail the open; MakeExternalFromTexture tests the pointers before
    // use.
    c.createImage = (PFNEGLCREATEIMAGEKHRPROC)eglGetProcAddress("eglCreateImageKHR");
    c.destroyImage = (PFNEGLDESTROYIMAGEKHRPROC)eglGetProcAddress("eglDestroyImageKHR");
    c.imageTargetTexture =
        (PFNGLEGLIMAGETARGETTEXTURE2DOESPROC)eglGetProcAddress("glEGLImageTargetTexture2DOES");
    return true;
}

EGLContext NewHeadlessContext(const HeadlessContext& c) {
    const EGLint attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    return eglCreateContext(c.dpy, c.cfg, EGL_NO_CONTEXT, attrs);
}

void CloseHeadlessContext(HeadlessContext* c, bool terminateDisplay) {
    if (c->dpy != EGL_NO_DISPLAY) {
        // Unbinding comes first because EGL puts off destroying a context or surface that is still
        // current.
        eglMakeCurrent(c->dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (c->surf != EGL_NO_SURFACE) eglDestroySurface(c->dpy, c->surf);
        if (c->ctx != EGL_NO_CONTEXT) eglDestroyContext(c->dpy, c->ctx);
        if (terminateDisplay) eglTerminate(c->dpy);
    }
    *c = HeadlessContext();
}

// GLES 2 samples textures with sides that are not powers of two only with clamped edges and a
// filter without mipmaps, so filter should be GL_NEAREST or GL_LINEAR.
void SetTextureSampling(GLenum target, GLint filter) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UploadRGBA(GLenum target, int width, int height, const uint8_t* rgba) {
    GLint oldAlign = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlign);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA rows are always whole words
    glTexImage2D(target, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlign);
}

bool MakeExternalFromTexture(const HeadlessContext& c, GLuint backing, GLint filter, GLuint* tex,
                             EGLImageKHR* image) {
    *tex = 0;
    *image = EGL_NO_IMAGE_KHR;
    // The outputs are already cleared, so each early return leaves the caller with nothing to
    // free.
    if (!c.createImage || !c.destroyImage || !c.imageTargetTexture || backing == 0) return false;
    const EGLint attrs[] = {EGL_GL_TEXTURE_LEVEL_KHR, 0, EGL_NONE};
    EGLImageKHR img = c.createImage(c.dpy, eglGetCurrentContext(), EGL_GL_TEXTURE_2D_KHR,
                                    (EGLClientBuffer)(uintptr_t)backing, attrs);
    if (img == EGL_NO_IMAGE_KHR) return false;
    GLuint t = 0;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_EXTERNAL_OES, t);
    c.imageTargetTexture(GL_TEXTURE_EXTERNAL_OES, (GLeglImageOES)img);
    SetTextureSampling(GL_TEXTURE_EXTERNAL_OES, filter);
    glBindTexture(GL_TEXTURE_EXTERNAL_OES, 0);
    // glGetError covers the calls above but also any error pending from before, so enter with none
    // outstanding.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &t);
        c.destroyImage(c.dpy, img);
        return false;
    }
    *tex = t;
    *image = img;
    return true;
}

}  // namespace vyrgl
