// The command-line renderer run as a user runs it, and its PNG files read back. VYR_RENDER_BIN
// (the path of the vyr_render binary) is defined by the suite's target.
#pragma once

#include <stdio.h>
#include <string.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"

namespace vyrtools {

struct CliRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs vyr_render with the arguments (none contains a quote).
inline CliRun RunRender(const std::string& args) {
    CliRun r;
    const std::string cmd = std::string("'") + VYR_RENDER_BIN + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof(buf), p)) r.output += buf;
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// RGBA of a PNG, top row first.
inline bool ReadPng(const std::string& path, std::vector<uint8_t>* rgba, int* w, int* h) {
    __tag_XBITMAP* bmp = nullptr;
    if (CXImgUtility::LoadPngImg(path.c_str(), &bmp, 0) != 0 || !bmp) return false;
    const bool ok = bmp->format == XBMP_FMT_RGBA32;
    if (ok) {
        *w = bmp->width;
        *h = bmp->height;
        rgba->resize((size_t)*w * *h * 4);
        for (int y = 0; y < *h; ++y)
            memcpy(&(*rgba)[(size_t)y * *w * 4], bmp->plane[0] + (size_t)y * bmp->pitch[0], (size_t)*w * 4);
    }
    XBmpFree(bmp);
    return ok;
}

}  // namespace vyrtools
