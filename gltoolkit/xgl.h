// The one place where the library takes in OpenGL ES 2.0 and its extensions
// (GL_OES_EGL_image_external for camera textures). Everything GL-facing includes this file.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#ifndef GL_TEXTURE_EXTERNAL_OES
#define GL_TEXTURE_EXTERNAL_OES 0x8D65
#endif
