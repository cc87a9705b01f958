// The NewWarmColor renderers on the GL rig beyond the shared suites: their own traces (the draw
// as "RenderLayer(): finished, lVtxCount=...", creation without a cost time, no trace for a
// table made), while the other filters of the group keep the template's texts.
#include <string>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "support/tracecapture.h"

namespace {

// A row whose ownTraces is true expects its own draw text and forbids the template's; a false row
// expects the template's texts, cost times included.
struct TraceCase {
    const char* render;
    unsigned long id;
    bool ownTraces;
};

const TraceCase kTraceCases[] = {
    {"CXNewWarmColorRender", 0x10000162, true},
    {"CXNewWarmColorModifiedRender", 0x10000191, true},
    {"CXNewWarmColorModified2Render", 0x10000193, true},
    {"CXSmallFreshRender", 0x10000171, false},
    {"CXSunyRender", 0x10000008, false},
    {"CXT01ModifiedRender", 0x100001a2, false},
};

class WarmCurvesTraces : public glrig::GLTest, public ::testing::WithParamInterface<TraceCase> {
protected:
    void TearDown() override {
        // The filter and its target go first, then the picture's texture, and the rig last,
        // because freeing GL objects needs the context that the rig still holds.
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    vyrtest::FilterHarness h;
    GLuint tex = 0;
};

TEST_P(WarmCurvesTraces, DrawCreationAndTableTraces) {
    const TraceCase& c = GetParam();
    const std::string name = c.render;
    // The capture starts before Create, so the creation traces asserted below fall inside it.
    TraceCapture trace;
    ASSERT_TRUE(h.Begin(32, 32));
    ASSERT_EQ(h.Create(c.id), 0);
    glrig::Image src = vyrtest::ProbeXY();
    tex = vyrtest::UploadImage(src);
    ASSERT_NE(tex, 0u);
    // The frame must be set before Draw, since the filter fetches its input through the frame
    // store's lock callback while it works.
    h.frames.SetTexture(tex, false, src.width, src.height);
    h.Draw(100);
    // The text stops at the opening bracket, so the check does not depend on the size that
    // follows.
    const std::string created = "==>" + name + "::CreateGlResource(): successful, renderFBOSize=(";
    EXPECT_TRUE(trace.Contains(created)) << trace.All();
    if (c.ownTraces) {
        EXPECT_TRUE(trace.Contains("==>" + name + "::RenderLayer(): finished, lVtxCount=6, costTime=")) << trace.All();
        // This text leaves out "finished", so it catches a RenderFilter trace with any ending, not
        // just the one the other branch expects.
        EXPECT_FALSE(trace.Contains("==>" + name + "::RenderFilter()"));
        EXPECT_FALSE(trace.Contains(created, "costTime")) << "created without a cost time";
        EXPECT_FALSE(trace.Contains("==>" + name + "::CreateTableTexture()")) << "no trace for a table made";
    } else {
        EXPECT_TRUE(trace.Contains("==>" + name + "::RenderFilter(): finished, costTime=")) << trace.All();
        EXPECT_TRUE(trace.Contains(created, "costTime="));
        EXPECT_TRUE(trace.Contains("==>" + name + "::CreateTableTexture(): finished"));
    }
    EXPECT_NO_GL_ERROR();
}

INSTANTIATE_TEST_SUITE_P(WarmCurves, WarmCurvesTraces, ::testing::ValuesIn(kTraceCases),
                         [](const ::testing::TestParamInfo<TraceCase>& i) { return std::string(i.param.render); });

}  // namespace
