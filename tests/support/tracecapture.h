// Collects the library's trace lines while a test runs (XLog capture sink; tracing switched
// on). Header only: the suite links the library anyway. Contains(a, b): some line holds both.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/xlog.h"
#include "platform/xplatform.h"

class TraceCapture {
public:
    TraceCapture() {
        XOS_SetDebugOutput(1);
        XLog_SetCaptureSink(&TraceCapture::Sink, this);
    }
    ~TraceCapture() { XLog_SetCaptureSink(nullptr, nullptr); }

    // True when some line contains every one of the texts.
    bool Contains(const std::string& a, const std::string& b = std::string()) {
        std::lock_guard<std::mutex> lock(mu_);
        for (const std::string& l : lines_)
            if (l.find(a) != std::string::npos && (b.empty() || l.find(b) != std::string::npos)) return true;
        return false;
    }
    std::string All() {
        std::lock_guard<std::mutex> lock(mu_);
        std::string s;
        for (const std::string& l : lines_) s += l + "\n";
        return s;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mu_);
        lines_.clear();
    }

private:
    static void Sink(int, const char* tag, const char* text, void* user) {
        TraceCapture* self = (TraceCapture*)user;
        std::lock_guard<std::mutex> lock(self->mu_);
        self->lines_.push_back(std::string(tag ? tag : "") + ": " + (text ? text : ""));
    }
    std::mutex mu_;
    std::vector<std::string> lines_;
};
