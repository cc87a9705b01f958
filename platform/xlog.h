// The log: on Android the system log (__android_log_print / __android_log_write); elsewhere a
// small sink of our own with the same calls. The Linux sink discards by default, writes
// "<prio> <tag>: <text>" lines to stderr when the environment variable VYR_LOG is "1", and hands
// every line to a capture sink when one is installed (tests).
#pragma once

#include "platform/xtypes.h"

// Priorities, as the Android log numbers them.
#define XLOG_PRIO_VERBOSE 2
#define XLOG_PRIO_DEBUG 3
#define XLOG_PRIO_INFO 4
#define XLOG_PRIO_WARN 5
#define XLOG_PRIO_ERROR 6

#if defined(__ANDROID__)
#include <android/log.h>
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
