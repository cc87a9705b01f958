// The builtin log, for builds without Android's liblog: discards by default, stderr with
// VYR_LOG=1, and a capture sink for tests.
#include "platform/xlog.h"

#ifndef VYR_LOG_LIBLOG

#include <atomic>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct CaptureSink {
    std::atomic<XLOG_CAPTURE_SINK> sink{nullptr};
    std::atomic<void*> user{nullptr};
};

CaptureSink& Capture() {
    static CaptureSink s;
    return s;
}

bool StderrEnabled() {
    static const bool enabled = [] {
        const char* v = getenv("VYR_LOG");
        return v != nullptr && strcmp(v, "1") == 0;
    }();
    return enabled;
}

char PrioLetter(int prio) {
    static const char kLetters[] = "??VDIWEF";
    return (prio >= 0 && prio < 8) ? kLetters[prio] : '?';
}

}  // namespace

extern "C" {

XEXPORT int XLog_Write(int prio, const char* tag, const char* text) {
    if (tag == nullptr) tag = "";
    if (text == nullptr) text = "";
    XLOG_CAPTURE_SINK sink = Capture().sink.load(std::memory_order_acquire);
    if (sink != nullptr) sink(prio, tag, text, Capture().user.load(std::memory_order_acquire));
    if (StderrEnabled()) {
        size_t n = strlen(text);
        const char* nl = (n > 0 && text[n - 1] == '\n') ? "" : "\n";
        fprintf(stderr, "%c/%s: %s%s", PrioLetter(prio), tag, text, nl);
    }
    return 1;
}

XEXPORT int XLog_Print(int prio, const char* tag, const char* fmt, ...) {
    // The Android log keeps at most about 4 KB of a message; so does this one.
    char text[4096];
    text[0] = '\0';
    if (fmt != nullptr) {
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(text, sizeof(text), fmt, ap);
        va_end(ap);
    }
    return XLog_Write(prio, tag, text);
}

XEXPORT void XLog_SetCaptureSink(XLOG_CAPTURE_SINK sink, void* user) {
    Capture().sink.store(nullptr, std::memory_order_release);
    Capture().user.store(user, std::memory_order_release);
    Capture().sink.store(sink, std::memory_order_release);
}

}  // extern "C"
#endif  // VYR_LOG_LIBLOG
