// The GL context current on the calling thread, as an opaque value: an engine remembers the
// context its GL objects were made in and deletes them only while that context is current.
#pragma once

#include "platform/xtypes.h"

// The calling thread's current GL (EGL) context, or null when none is current.
XEXPORT void* XOS_GetCurrentGLContext(void);
