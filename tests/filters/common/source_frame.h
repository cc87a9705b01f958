// The frame of a case in the suites that hand a picture to the harness as a 2-D texture, an
// external texture or B,G,R,A memory, turned by a turn code.
#pragma once

#include <stdint.h>

#include <vector>

#include "filters/common/filter_harness.h"
#include "platform/xbitmap.h"
#include "support/glrig.h"

namespace vyrtest {
namespace feed {

enum Source { k2D, kOES, kMemory };

// B,G,R,A rows of a picture (row 0 first, as the texture's row 0).
inline std::vector<uint8_t> PackBGRA(const glrig::Image& pic) {
    std::vector<uint8_t> out(pic.rgba.size());
    for (size_t i = 0; i < pic.rgba.size(); i += 4) {
        out[i] = pic.rgba[i + 2];
        out[i + 1] = pic.rgba[i + 1];
        out[i + 2] = pic.rgba[i];
        out[i + 3] = pic.rgba[i + 3];
    }
    return out;
}

// The frame handed to the harness; its texture lives as long as the object (and is made again
// in a new context by Set).
struct Frame {
    unsigned int tex = 0;
    glrig::ExternalTexture ext;
    std::vector<uint8_t> packed;
    bool Set(FilterHarness& h, Source source, const glrig::Image& pic, long turn) {
        Free();
        switch (source) {
            case k2D:
                tex = UploadImage(pic);
                if (tex == 0) return false;
                h.frames.SetTexture(tex, false, pic.width, pic.height);
                break;
            case kOES:
                ext = glrig::MakeExternalTexture(pic.width, pic.height, pic.rgba.data());
                if (ext.tex == 0) return false;
                h.frames.SetTexture(ext.tex, true, pic.width, pic.height);
                break;
            case kMemory:
                packed = PackBGRA(pic);
                h.frames.SetMemory(XBMP_FMT_BGRA32, pic.width, pic.height, packed);
                break;
        }
        h.frames.frame.lSensorInstallRotAngle = turn;
        return true;
    }
    // After a lost context the names are gone with it: forgotten, not deleted.
    void Forget() {
        tex = 0;
        ext = glrig::ExternalTexture{};
    }
    void Free() {
        glrig::FreeTexture(tex);
        glrig::FreeExternalTexture(ext);
    }
    ~Frame() { Free(); }
};

}  // namespace feed
}  // namespace vyrtest
