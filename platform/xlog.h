// The log. The build chooses where lines go (CMake option VYR_LOG_BACKEND):
// - liblog (always on Android, VYR_LOG_LIBLOG defined): Android's log library, called directly
//   (__android_log_print / __android_log_write). On a phone that is the system log; on Linux,
//   Debian's build of the same library writes each line to stderr.
// - builtin (the Linux default): a small sink of our own with the same calls. It discards by
//   default, writes "<prio letter>/<tag>: <text>" lines to stderr when the environment variable
//   VYR_LOG is "1", and hands every line to a capture sink when one is installed (tests).
#pragma once

#include "platform/xtypes.h"

#if defined(__ANDROID__) && !defined(VYR_LOG_LIBLOG)
#define VYR_LOG_LIBLOG 1
#endif

// Priorities, as the Android log numbers them.
#define XLOG_PRIO_VERBOSE 2
#define XLOG_PRIO_DEBUG 3
#define XLOG_PRIO_INFO 4
#define XLOG_PRIO_WARN 5
#define XLOG_PRIO_ERROR 6

#if defined(VYR_LOG_LIBLOG)
#include <android/log.h>
static_assert(XLOG_PRIO_INFO == ANDROID_LOG_INFO && XLOG_PRIO_ERROR == ANDROID_LOG_ERROR,
              "the priorities are Android's");
#define XLog_Print __android_log_print
#define XLog_Write __android_log_write
#else
typedef void (*XLOG_CAPTURE_SINK)(int prio, const char* tag, const char* text, void* user);

XEXTERN_C_BEGIN
// Same signatures as __android_log_print / __android_log_write; answer 1 (nothing to report).
XEXPORT int XLog_Print(int prio, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
XEXPORT int XLog_Write(int prio, const char* tag, const char* text);
// Installs (or with null removes) the capture sink. Not meant to be changed while other threads
// log; the sink itself may be called from any thread.
XEXPORT void XLog_SetCaptureSink(XLOG_CAPTURE_SINK sink, void* user);
XEXTERN_C_END
#endif
