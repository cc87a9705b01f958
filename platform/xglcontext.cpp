/*
 * Asks EGL for the calling thread's context, turning EGL_NO_CONTEXT into null.
 */
#include "platform/xglcontext.h"

#include <EGL/egl.h>

void* XOS_GetCurrentGLContext(void) {
    EGLContext ctx = eglGetCurrentContext();
    return ctx == EGL_NO_CONTEXT ? nullptr : static_cast<void*>(ctx);
}
