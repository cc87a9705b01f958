// The headless OpenGL ES 2.0 context that the GL test rig and the command-line tools share:
// Mesa's surfaceless EGL display (the default display as fallback), one RGBA8 GLES 2 config,
// one context and a small pbuffer (so that framebuffer 0 exists), current on the calling thread;
// plus the pieces both build their objects from (texture sampling, RGBA upload, an external
// texture over a 2-D one through an EGLImage, as a camera SurfaceTexture hands it).
// Each user keeps its own ownership rules on top (the rig one process-wide context, a tool one
// per run).
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <stdint.h>

#include <string>

namespace vyrgl {

struct HeadlessContext {
    EGLDisplay dpy = EGL_NO_DISPLAY;
    EGLConfig cfg = nullptr;
    EGLContext ctx = EGL_NO_CONTEXT;
    EGLSurface surf = EGL_NO_SURFACE;  // none when the display has no pbuffer config
    bool noDisplay = false;            // set when no EGL display at all could be opened
    PFNEGLCREATEIMAGEKHRPROC createImage = nullptr;
    PFNEGLDESTROYIMAGEKHRPROC destroyImage = nullptr;
    PFNGLEGLIMAGETARGETTEXTURE2DOESPROC imageTargetTexture = nullptr;
};

// True when `name` is one of the blank-separated tokens of `list` (extension strings).
bool HasToken(const char* list, const char* name);
// "<what> failed (EGL error 0x....)" with the pending EGL error.
std::string EglErrorText(const char* what);

// Opens the display, picks the config (with a pbuffer surface type when the display has one,
// else any: the context then runs without a default framebuffer), creates the context and a
// pbuffer of pbufferSide x pbufferSide and makes them current. False with the reason in *why;
// what was made stays in *out for CloseHeadlessContext.
bool OpenHeadlessContext(int pbufferSide, HeadlessContext* out, std::string* why);
// Another GLES 2 context on the same display and config (a lost context: no shared names).
EGLContext NewHeadlessContext(const HeadlessContext& c);
// Releases the current context, destroys the surface and the context; terminates the display
// only when asked (terminating unloads the driver, whose per-process blocks then look like
// leaks of ours). Leaves *c empty.
void CloseHeadlessContext(HeadlessContext* c, bool terminateDisplay);

// Filter on both minification and magnification, edges clamped, on the bound texture of target.
void SetTextureSampling(GLenum target, GLint filter);
// glTexImage2D of tightly packed RGBA rows (row 0 at t = 0) into the bound target; the unpack
// alignment is put back as it was.
void UploadRGBA(GLenum target, int width, int height, const uint8_t* rgba);

// An external texture (GL_TEXTURE_EXTERNAL_OES) showing the 2-D texture `backing` through a new
// EGLImage, sampled with `filter`, made on texture unit 0 and unbound. False (nothing left
// behind) when the driver lacks the image functions or a step fails; the caller frees the
// texture and destroys the image (c.destroyImage).
bool MakeExternalFromTexture(const HeadlessContext& c, GLuint backing, GLint filter, GLuint* tex,
                             EGLImageKHR* image);

}  // namespace vyrgl
