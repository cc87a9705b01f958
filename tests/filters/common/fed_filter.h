// A GL fixture for the suites that drive one filter of the harness by hand: the picture handed
// as a 2-D or external texture frame, the comparison within a tolerance and a share of
// outliers, and the count of a trace text.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "support/glrig.h"
#include "support/tracecapture.h"

namespace vyrtest {

class FedFilterTest : public glrig::GLTest {
protected:
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::FreeExternalTexture(ext);
        glrig::GLTest::TearDown();
    }
    // The picture handed as the frame (the previous frame's texture released).
    void Feed(const glrig::Image& src, bool oes = false, GLint filter = GL_NEAREST) {
        glrig::FreeTexture(tex);
        glrig::FreeExternalTexture(ext);
        if (oes) {
            ext = glrig::MakeExternalTexture(src.width, src.height, src.rgba.data(), filter);
            ASSERT_NE(ext.tex, 0u);
            h.frames.SetTexture(ext.tex, true, src.width, src.height);
        } else {
            tex = glrig::MakeTexture2D(src.width, src.height, src.rgba.data(), filter);
            ASSERT_NE(tex, 0u);
            h.frames.SetTexture(tex, false, src.width, src.height);
        }
    }
    // Within maxDiff everywhere but a share of outliers, each within outlierDiff.
    void ExpectNear(const std::string& name, const glrig::Image& actual, const glrig::Image& expected, int maxDiff,
                    double outlierShare, int outlierDiff, const char* why) {
        Diff d = CompareStats(actual, expected, maxDiff);
        const bool ok = d.max <= (outlierDiff > maxDiff ? outlierDiff : maxDiff) &&
                        d.over <= (long)(outlierShare * (double)d.pixels);
        std::string msg;
        if (!ok) glrig::CompareImages(name, actual, expected, maxDiff, &msg);
        EXPECT_TRUE(ok) << name << ": " << Describe(d) << " (" << why << ") " << msg;
    }
    FilterHarness h;
    GLuint tex = 0;
    glrig::ExternalTexture ext;
};

// How often the text occurs in the captured trace.
inline long CountLines(TraceCapture& t, const std::string& text) {
    const std::string all = t.All();
    long n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) n++;
    return n;
}

}  // namespace vyrtest
